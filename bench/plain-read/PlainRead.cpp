// The baseline of the one-line replay: a plain C++ program that reads a
// store file whole, as the headless tool does before its first event, and
// writes one line about it to standard output.
//
//   lumostake-plain-read FILE

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: lumostake-plain-read FILE\n", stderr);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    std::vector<char> bytes;
    bool read = file != nullptr;
    if (read) {
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        read = std::ferror(file) == 0;
        std::fclose(file);
    }
    if (!read) {
        std::fprintf(stderr, "lumostake-plain-read: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu bytes\n", bytes.size());
    return 0;
}
