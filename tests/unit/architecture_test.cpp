// The model must build without a display: only the renderer may include Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(Architecture, OnlyTheRendererIncludesQt) {
    const fs::path src = fs::path(CORVEXA_SOURCE_DIR) / "src";
    const std::regex qtInclude(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)[^>"]*[>"])");
    int scanned = 0;
    for (const auto &entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path rel = fs::relative(entry.path(), src);
        if (*rel.begin() == "qt") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            EXPECT_FALSE(std::regex_search(line, qtInclude))
                << rel.string() << ":" << lineNo << " includes Qt: " << line;
        }
        ++scanned;
    }
    EXPECT_GT(scanned, 10);
}

// Windows meet only through the Desk and the shared machine: a window folder includes no other.
TEST(Architecture, NoWindowFolderIncludesAnother) {
    const fs::path src = fs::path(CORVEXA_SOURCE_DIR) / "src";
    const std::set<std::string> windowFolders = {"fivestage", "singlecycle", "writers", "fpdiagram",
                                                 "shell"};
    const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/[^"]*")");
    int scanned = 0;
    for (const std::string &folder : windowFolders) {
        for (const auto &entry : fs::recursive_directory_iterator(src / folder)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            int lineNo = 0;
            while (std::getline(in, line)) {
                ++lineNo;
                std::smatch m;
                if (std::regex_search(line, m, include)) {
                    EXPECT_TRUE(m[1] == folder || windowFolders.count(m[1]) == 0)
                        << fs::relative(entry.path(), src).string() << ":" << lineNo
                        << " includes another window folder: " << line;
                }
            }
            ++scanned;
        }
    }
    EXPECT_GT(scanned, 10);
    // Every folder under src/ is either a window folder or one of the shared layers, so that a new
    // window folder is not left out of the rule above.
    const std::set<std::string> shared = {"machine", "ui", "layouts", "pipeline", "registry", "qt"};
    for (const auto &entry : fs::directory_iterator(src)) {
        if (entry.is_directory()) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(windowFolders.count(name) != 0 || shared.count(name) != 0)
                << "src/" << name << " is neither a window folder nor a shared layer";
        }
    }
}
