// The model must build without a display: only the renderer may include Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Calls `visit` with every line of every file under `folder`; how many files there were.
int ForEachLine(
    const fs::path &folder,
    const std::function<void(const fs::path &file, int lineNo, const std::string &line)> &visit) {
    int scanned = 0;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            visit(entry.path(), ++lineNo, line);
        }
        ++scanned;
    }
    return scanned;
}

const fs::path kSrc = fs::path(CORVEXA_SOURCE_DIR) / "src";

} // namespace

TEST(Architecture, OnlyTheRendererIncludesQt) {
    const std::regex qtInclude(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)[^>"]*[>"])");
    const int scanned =
        ForEachLine(kSrc, [&](const fs::path &file, int lineNo, const std::string &line) {
            const fs::path rel = fs::relative(file, kSrc);
            EXPECT_TRUE(*rel.begin() == "qt" || !std::regex_search(line, qtInclude))
                << rel.string() << ":" << lineNo << " includes Qt: " << line;
        });
    EXPECT_GT(scanned, 10);
}

// Windows meet only through the Desk and the shared machine: a window folder includes no other.
TEST(Architecture, NoWindowFolderIncludesAnother) {
    const std::set<std::string> windowFolders = {"fivestage", "singlecycle", "writers", "fpdiagram",
                                                 "shell"};
    const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/[^"]*")");
    int scanned = 0;
    for (const std::string &folder : windowFolders) {
        scanned += ForEachLine(kSrc / folder,
                               [&](const fs::path &file, int lineNo, const std::string &line) {
                                   std::smatch m;
                                   if (std::regex_search(line, m, include)) {
                                       EXPECT_TRUE(m[1] == folder || windowFolders.count(m[1]) == 0)
                                           << fs::relative(file, kSrc).string() << ":" << lineNo
                                           << " includes another window folder: " << line;
                                   }
                               });
    }
    EXPECT_GT(scanned, 10);
    // Every folder under src/ is either a window folder or one of the shared layers, so that a new
    // window folder is not left out of the rule above.
    const std::set<std::string> shared = {"machine", "ui", "layouts", "pipeline", "registry", "qt"};
    for (const auto &entry : fs::directory_iterator(kSrc)) {
        if (entry.is_directory()) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(windowFolders.count(name) != 0 || shared.count(name) != 0)
                << "src/" << name << " is neither a window folder nor a shared layer";
        }
    }
}
