// The files the door layer reads and removes: the node configuration
// record, the game-wide lock and a nation's mailbox.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "door/door.h"

namespace fs = std::filesystem;
using vorlund::Door;
using vorlund::NodeConfigRecord;
using vorlund::Visit;

namespace {

// The checks on raw bytes fix the layout: the name fills 25 places, the path 75 from offset 65,
// the rate 10 from 140, and the type sits at 300. Going through to_bytes and from_bytes alone
// would miss a shift made equally in both.
TEST(NodeConfig, ReadsTrimmedFieldsAndTheBbsType) {
    NodeConfigRecord written;
    written.bbs_name = "THE BOARD";
    written.sysop_first_name = "ANN";
    written.sysop_last_name = "OTHER SYSOP";
    written.drop_file_path = "/bbs/node1/DOOR.SYS";
    written.locked_dte_rate = "19200";
    written.host_bbs_code = 0x0102;
    const auto bytes = written.to_bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 25), "THE BOARD                ");
    EXPECT_EQ(std::string(bytes.begin() + 65, bytes.begin() + 84), "/bbs/node1/DOOR.SYS");
    // The path is 19 characters long, so its padding starts at 65 + 19 = 84.
    EXPECT_EQ(bytes[84], ' ');
    EXPECT_EQ(std::string(bytes.begin() + 140, bytes.begin() + 150), "19200     ");
    EXPECT_EQ(std::string(bytes.begin() + 150, bytes.begin() + 300), std::string(150, ' '));
    // The type is stored low byte first: 0x0102 becomes 0x02, 0x01.
    EXPECT_EQ(bytes[300], 0x02);
    EXPECT_EQ(bytes[301], 0x01);

    const NodeConfigRecord read = NodeConfigRecord::from_bytes(bytes);
    EXPECT_EQ(read.bbs_name, "THE BOARD");
    EXPECT_EQ(read.sysop_first_name, "ANN");
    EXPECT_EQ(read.sysop_last_name, "OTHER SYSOP");
    EXPECT_EQ(read.drop_file_path, "/bbs/node1/DOOR.SYS");
    EXPECT_EQ(read.locked_dte_rate, "19200");
    EXPECT_EQ(read.option_field_1, "");
    EXPECT_EQ(read.host_bbs_code, 0x0102);
}

// Only trailing blanks are padding. Leading ones belong to the name, and the two-byte type must
// keep its sign.
TEST(NodeConfig, ANegativeBbsTypeAndLeadingBlanksSurvive) {
    NodeConfigRecord written;
    written.bbs_name = "  INDENTED";
    written.host_bbs_code = -2;
    const NodeConfigRecord read = NodeConfigRecord::from_bytes(written.to_bytes());
    EXPECT_EQ(read.bbs_name, "  INDENTED");
    EXPECT_EQ(read.host_bbs_code, -2);
}

// Absent bytes read as zeros, and trimming takes away blanks only. The path is therefore 75 zero
// bytes, not an empty string, and a check for emptiness would miss it.
TEST(NodeConfig, AMissingRecordHoldsNoDropFilePath) {
    const std::array<std::uint8_t, 0> nothing{};
    const NodeConfigRecord read = NodeConfigRecord::from_bytes(nothing);
    EXPECT_EQ(read.drop_file_path, std::string(75, '\0'));
    EXPECT_EQ(read.host_bbs_code, 0);
}

class DataDirectory : public ::testing::Test {
protected:
    fs::path directory;
    Visit visit;
    // Built from the visit, so it must be declared after it: members are initialised in order of
    // declaration. The data path set later in SetUp still reaches the door.
    Door door{visit};

    void SetUp() override {
        // mkdtemp writes the real name over the six X's in place, so it needs a string of its own
        // that can be changed.
        std::string pattern = (fs::temp_directory_path() / "door-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        visit.data_path = directory.string() + "/";
    }
    void TearDown() override { fs::remove_all(directory); }

    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of the statement, so the whole file is
        // there before the next step looks at it.
        std::ofstream(directory / name, std::ios::binary) << text;
    }
    bool exists(const std::string& name) const { return fs::exists(directory / name); }
};

// The flag decides, not the file's content: the same file stays while holds_lock is false and goes
// once it is true.
TEST_F(DataDirectory, TheLockIsRemovedOnlyByTheVisitThatHoldsIt) {
    write("_ZOLT.XYZ", "OTHER CALLER\r\n 2 \r\n");
    door.holds_lock = false;
    door.release_node_lock();
    EXPECT_TRUE(exists("_ZOLT.XYZ"));
    door.holds_lock = true;
    door.release_node_lock();
    EXPECT_FALSE(exists("_ZOLT.XYZ"));
    // A lock already gone is no failure.
    door.holds_lock = true;
    EXPECT_NO_THROW(door.release_node_lock());
    EXPECT_FALSE(exists("_ZOLT.XYZ"));
}

TEST_F(DataDirectory, DeletingAMailboxWritesTheOtherRecordFirst) {
    write("_ZOLTMSG.007", "\xFF\r\n 1 \r\nHello\r\n");
    visit.other_record.make_blank();
    visit.other_record.money = 321;
    door.delete_mailbox(7);
    EXPECT_FALSE(exists("_ZOLTMSG.007"));
    // The file didn't exist before, so writing record 7 makes it seven records long. It is an
    // ASSERT because substr below throws if the file is shorter than six records.
    ASSERT_EQ(fs::file_size(directory / "_ZOLT.PLA"), 7u * vorlund::PlayerRecord::size);
    std::ifstream nations(directory / "_ZOLT.PLA", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(nations), std::istreambuf_iterator<char>()};
    // Records count from one, so number 7 begins after six others. The lambda keeps the bytes in a
    // variable so that begin and end belong to the same object.
    EXPECT_EQ(bytes.substr(6 * vorlund::PlayerRecord::size), [&] {
        const auto record = visit.other_record.to_bytes();
        return std::string(record.begin(), record.end());
    }());
    EXPECT_EQ(visit.other_record_number, 7);
}

TEST_F(DataDirectory, AMissingMailboxIsNoFailure) {
    EXPECT_NO_THROW(door.remove_mailbox_file(24));
    EXPECT_NO_THROW(door.remove_mailbox_file(1));
    // Removing what isn't there must not create a nation file or an empty mailbox on the way.
    EXPECT_TRUE(fs::is_empty(directory));
}

// The directory on a small file system of its own (the suite runs as root).
struct MountedOver {
    explicit MountedOver(const fs::path& path) : path(path) {
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
        // errno is copied right after the mount, before another call can change it. The text means
        // something only when mounted is false.
        error = std::strerror(errno);
    }
    ~MountedOver() {
        // Detaching works even if a file is still open there. It happens when the test body ends,
        // before TearDown removes the directory, which can't be removed while something is mounted
        // on it.
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }
    fs::path path;
    bool mounted = false;
    std::string error;
};

TEST_F(DataDirectory, RemovingAMailboxNeedsNoFreeSpace) {
    const MountedOver disk(directory);
    ASSERT_TRUE(disk.mounted) << disk.error;
    write("_ZOLTMSG.007", "\xFF\r\n 1 \r\nHello\r\n");
    {
        std::ofstream filler(directory / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Each block is flushed so that a full disk shows at once and ends the loop; 64k has room
        // for at most sixteen of them. The file stays after the stream closes, so the disk is
        // still full for the removals.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    // The missing mailbox goes first, because removing number 7 would free space and spoil the
    // condition.
    EXPECT_NO_THROW(door.remove_mailbox_file(8));
    EXPECT_NO_THROW(door.remove_mailbox_file(7));
    EXPECT_FALSE(exists("_ZOLTMSG.007"));
    EXPECT_FALSE(exists("_ZOLTMSG.008"));
}

}  // namespace
