// The model must build without a display: only the renderer may include Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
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

namespace {

// Each folder's level: a file includes only from its own level or below, and the window folders,
// which share a level, include none of each other; windows meet only through the Desk and the
// shared machine.
const std::map<std::string, int> kLevel = {{"machine", 0},  {"ui", 1},        {"layouts", 2},
                                           {"pipeline", 3}, {"fivestage", 4}, {"singlecycle", 4},
                                           {"writers", 4},  {"fpdiagram", 4}, {"shell", 4},
                                           {"registry", 5}, {"qt", 6}};
constexpr int kWindowLevel = 4;

// The file under src/ an include names, relative to src/; empty for anything else (the standard
// library, Qt). A quoted name is looked for beside the including file, then in src/, as the
// compiler does; a bracketed one in src/ only.
fs::path IncludedFromSrc(const fs::path &file, char opener, const std::string &name) {
    fs::path found;
    if (opener == '"' && fs::exists(file.parent_path() / name)) {
        found = (file.parent_path() / name).lexically_normal();
    } else if (fs::exists(kSrc / name)) {
        found = (kSrc / name).lexically_normal();
    }
    const fs::path rel = found.lexically_relative(kSrc);
    return rel.empty() || *rel.begin() == ".." ? fs::path() : rel;
}

} // namespace

TEST(Architecture, DependenciesPointDownwardsOnly) {
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int judged = 0;
    const int scanned =
        ForEachLine(kSrc, [&](const fs::path &file, int lineNo, const std::string &line) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) {
                return;
            }
            const fs::path to = IncludedFromSrc(file, m.str(1)[0], m.str(2));
            if (to.empty()) {
                return;
            }
            const std::string from = fs::relative(file, kSrc).begin()->string();
            const std::string into = to.begin()->string();
            const auto fromLevel = kLevel.find(from), intoLevel = kLevel.find(into);
            const std::string where = fs::relative(file, kSrc).string() + ":" +
                                      std::to_string(lineNo) + " (" + line + ")";
            ++judged;
            if (fromLevel == kLevel.end() || intoLevel == kLevel.end()) {
                ADD_FAILURE() << where << ": " << from << " or " << into << " has no level";
            } else if (intoLevel->second > fromLevel->second) {
                ADD_FAILURE() << where << ": " << from << " includes " << to.string()
                              << " from a higher layer";
            } else if (intoLevel->second == kWindowLevel && fromLevel->second == kWindowLevel &&
                       from != into) {
                ADD_FAILURE() << where << ": " << from << " includes " << to.string()
                              << " from another window folder";
            }
        });
    EXPECT_GT(scanned, 10);
    EXPECT_GT(judged, 100);
    // Every folder under src/ has its level, so that a new folder is not left out of the rule.
    for (const auto &entry : fs::directory_iterator(kSrc)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(entry.is_directory() && kLevel.count(name) != 0)
            << "src/" << name << " is not a folder with a level";
    }
}
