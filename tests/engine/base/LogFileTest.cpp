// The log file stays bounded: past its limit it moves to <name>.1 and a fresh one starts,
// whether the lines come from this run or were left by earlier ones. Lines tagged as no
// errors read as any other.
#include "engine/base/Log.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "facet-log-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        log_ = folder_ / "facet.log";
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetFileSizeLimit(Log::kDefaultFileSizeLimit);
        fs::remove_all(folder_);
    }
    // Line n is "[info] line n" padded to 100 bytes with its newline.
    static std::string Text(int n) {
        std::string text = "line " + std::to_string(n) + " ";
        return text + std::string(100 - 1 - 7 - text.size(), '.');
    }
    static std::string Written(int n) { return "[info] " + Text(n); }

    fs::path folder_, log_;
    LogCapture quiet_;
};

TEST_F(LogFile, RotatesAtTheLimitKeepingOneOldFile) {
    Log::SetFileSizeLimit(1000);
    ASSERT_TRUE(Log::OpenFile(log_.string()));
    for (int n = 0; n < 35; ++n) Log::Info(Text(n));

    // Ten lines fill a file: 0-9 and 10-19 were rotated, the last one replacing the first.
    EXPECT_LE(fs::file_size(log_), 1000u);
    EXPECT_LE(fs::file_size(folder_ / "facet.log.1"), 1000u);
    std::vector<std::string> expectedOld, expectedNew;
    for (int n = 20; n < 30; ++n) expectedOld.push_back(Written(n));
    for (int n = 30; n < 35; ++n) expectedNew.push_back(Written(n));
    EXPECT_EQ(LinesOf(folder_ / "facet.log.1"), expectedOld);
    EXPECT_EQ(LinesOf(log_), expectedNew);
    EXPECT_FALSE(fs::exists(folder_ / "facet.log.2"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(LogFile, WhatEarlierRunsLeftCountsTowardsTheLimit) {
    Log::SetFileSizeLimit(1000);
    const struct {
        const char* name;
        int linesLeft;      // by an earlier run
        int linesWritten;   // by this one
        int linesInOld;     // then found in facet.log.1
        int linesInNew;
    } rows[] = {
        {"a full file moves aside at once", 12, 3, 12, 3},
        {"a file with room takes lines until full", 6, 7, 10, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(folder_ / "facet.log.1");
        {
            std::ofstream earlier(log_);
            for (int n = 0; n < row.linesLeft; ++n) earlier << Written(n) << "\n";
        }
        ASSERT_TRUE(Log::OpenFile(log_.string()));
        for (int n = row.linesLeft; n < row.linesLeft + row.linesWritten; ++n) Log::Info(Text(n));
        Log::CloseFile();

        std::vector<std::string> old = LinesOf(folder_ / "facet.log.1"), fresh = LinesOf(log_);
        ASSERT_EQ(old.size(), static_cast<size_t>(row.linesInOld));
        ASSERT_EQ(fresh.size(), static_cast<size_t>(row.linesInNew));
        // Nothing lost between the two files, nothing out of order.
        old.insert(old.end(), fresh.begin(), fresh.end());
        for (size_t i = 0; i < old.size(); ++i) EXPECT_EQ(old[i], Written(static_cast<int>(i))) << i;
        fs::remove(log_);
    }
}

// A line tagged as no error is written exactly as any error line; only the tag, seen by
// observers and captures, tells them apart.
TEST_F(LogFile, ATaggedErrorLineReadsAsAnyErrorLine) {
    ASSERT_TRUE(Log::OpenFile(log_.string()));
    std::vector<LogLine> observed;
    Log::SetObserver([&](const LogLine& line) { observed.push_back(line); });
    Log::Error("1001", LogTag::NotAnError);
    Log::Error("1001");
    Log::SetObserver(nullptr);
    Log::CloseFile();
    EXPECT_EQ(LinesOf(log_), (std::vector<std::string>{"[error] 1001", "[error] 1001"}));
    ASSERT_EQ(observed.size(), 2u);
    EXPECT_EQ(observed[0].tag, LogTag::NotAnError);
    EXPECT_EQ(observed[1].tag, LogTag::Plain);
    EXPECT_EQ(quiet_.Texts(LogLevel::Error, LogTag::NotAnError), std::vector<std::string>{"1001"});
    EXPECT_EQ(quiet_.Texts(LogLevel::Error), (std::vector<std::string>{"1001", "1001"}));
}

}  // namespace
}  // namespace engine
