// The floor of the Intelligence reader: only the work that paging a news file
// to a caller needs. It reads the file at once, sends each page with its
// prompt in one write and takes each key with one blocking wait and one read.
//
//   reading_floor NEWS_FILE LINE LINES_A_PAGE
//
// Before the reading and after it, it waits for a key at a prompt as the
// reader does, so that a bench can take its processor time over the reading
// alone.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool prompt_and_wait(int line, std::string_view bytes) {
    if (!write_all(line, bytes)) return false;
    pollfd wait{line, POLLIN, 0};
    char key = 0;
    return ::poll(&wait, 1, -1) == 1 && ::read(line, &key, 1) == 1;
}

std::string read_file(const char* path) {
    std::string bytes;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    ::close(fd);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const int line = ::open(argv[2], O_RDWR | O_NOCTTY);
    const int lines_a_page = std::stoi(argv[3]);
    if (line < 0 || lines_a_page < 1) return 1;
    if (!prompt_and_wait(line, "[ENTER] for ALL: ")) return 1;

    const std::string news = read_file(argv[1]);
    std::string page;
    int lines = 0;
    std::size_t start = 0;
    while (start < news.size()) {
        const std::size_t end = news.find("\r\n", start);
        const std::size_t next = end == std::string::npos ? news.size() : end + 2;
        page.append(news, start, next - start);
        start = next;
        if (++lines < lines_a_page || start == news.size()) continue;
        page += "[ENTER]=More, [S]top, [N]onstop ";
        if (!prompt_and_wait(line, page)) return 1;
        page.clear();
        lines = 0;
    }
    page += "Press [ENTER] to continue ";
    return prompt_and_wait(line, page) ? 0 : 1;
}
