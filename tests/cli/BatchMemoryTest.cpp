// A batch without a tape keeps nothing per calculation: a million lines end
// with the memory of ten thousand. A resource check, not a timing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace rafterline::test {
namespace {

namespace fs = std::filesystem;

// A working day's calculations, repeated.
constexpr const char* kLines[] = {
    "5 Feet 3 Inch 7 \\ 16 + 2 Feet =",
    "12 Feet 6 Inch x 3 =",
    "16 Feet 9 Inch 3 \\ 8 Inch Feet Meter",
    "14 Feet x 12 Feet = Yds",
    "12 Feet Length 10 Feet Width 8 Feet Height Height",
    "6 Pitch 12 Feet Run Diag",
    "250 x 15 %",
    "5 / 0 =",
};

// Peak resident memory, in kilobytes, of `rafterline-cli --batch` over
// `lines` calculations.
long batchPeakKilobytes(const fs::path& dir, long lines) {
    const fs::path input = dir / ("batch-" + std::to_string(lines));
    {
        std::ofstream out(input);
        for (long i = 0; i < lines; ++i)
            out << kLines[i % std::size(kLines)] << '\n';
    }
    pid_t child = fork();
    if (child == 0) {
        int in = open(input.c_str(), O_RDONLY);
        int devNull = open("/dev/null", O_WRONLY);
        if (in < 0 || devNull < 0 || dup2(in, 0) < 0 || dup2(devNull, 1) < 0) _exit(126);
        execl(RAFTERLINE_CLI, RAFTERLINE_CLI, "--batch", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
    fs::remove(input);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

TEST(BatchMemory, AMillionLinesTakeNoMoreMemoryThanTenThousand) {
#ifdef RAFTERLINE_SANITIZED
    GTEST_SKIP() << "the sanitizers hold freed memory back on purpose";
#endif
    std::string pattern = (fs::temp_directory_path() / "rafterline-batch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const long small = batchPeakKilobytes(dir, 10'000);
    const long large = batchPeakKilobytes(dir, 1'000'000);
    fs::remove_all(dir);
    ASSERT_GT(small, 0);
    ASSERT_GT(large, 0);
    EXPECT_LE(large - small, 4 * 1024)
        << "10,000 lines: " << small << " KB, 1,000,000 lines: " << large << " KB";
}

} // namespace
} // namespace rafterline::test
