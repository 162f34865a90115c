// Runs the built rafterline-cli as a user would, in a private temporary
// folder, and collects its exit status and what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace rafterline::test {

namespace fs = std::filesystem;

struct DriverResult {
    int status = -1;
    std::string out, err;
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }
};

inline std::string shellQuoted(const std::string& arg) {
    std::string result = "'";
    for (char c : arg)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DriverTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rafterline-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // With a time limit in seconds the run is stopped then, with status 124.
    DriverResult runDriver(const std::vector<std::string>& args, const std::string& input = "",
                           int timeLimit = 0) {
        std::ofstream(dir_ / "in", std::ios::binary) << input;
        std::string command = shellQuoted(RAFTERLINE_CLI);
        if (timeLimit > 0) command = "timeout " + std::to_string(timeLimit) + " " + command;
        for (const std::string& arg : args)
            command += " " + shellQuoted(arg);
        command += " <" + shellQuoted(dir_ / "in") + " >" + shellQuoted(dir_ / "out") + " 2>" +
                   shellQuoted(dir_ / "err");
        int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir_ / "out"),
                readFile(dir_ / "err")};
    }

    fs::path dir_;
};

} // namespace rafterline::test
