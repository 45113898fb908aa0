// The baseline of the one-line replay: a plain C++ program that reads a
// store file whole, as the headless tool does before its first event, and
// writes one line about it to standard output.
//
//   lumostake-plain-read FILE

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: lumostake-plain-read FILE\n", stderr);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.eof()) {
        std::fprintf(stderr, "lumostake-plain-read: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu bytes\n", bytes.size());
    return 0;
}
