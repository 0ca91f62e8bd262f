/*
 * Tests for reading, parsing and writing the program file. Each file holds 32 records, and each
 * record is a quoted mnemonic and eight numbers ending in CR LF. The parse tests show what is
 * tolerated: loose spacing and line breaks, a DOS end-of-file mark, and damage from record 26 on,
 * which pads with NOP. They also show what is refused: values wider than their field, numbers that
 * are not whole, binary bytes early in the file, oversized files and things that are not files.
 * The write tests check that a save replaces the file whole, keeps its permissions and links, and
 * leaves the old file when it fails. To do this they use child processes run as an ordinary user,
 * a file-size limit, random kills and a filter that makes writes fail.
 */
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <random>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include "machine/hand_over.h"
#include "program_file_test_support.h"

namespace corvexa::program_file_test {
namespace {

// Every slot starts as a NOP, so Records(29) matches the tail. Slot 0 holds 9 in its register
// fields, yet the file must show 3,1,2. Slots 1 and 2 carry the 16-bit and 32-bit extremes, which
// must print unchanged.
TEST(ProgramFileFormat, RecordsAreQuotedMnemonicAndEightNumbersWithCrLf) {
    Machine m;
    for (size_t i = 0; i < 32; ++i) {
        LoadedSlot(m, i, "NOP", 0, 0, 0, 0, 0, 0, 0, 0);
    }
    LoadedSlot(m, 0, "ADD", 9, 9, 9, 0, 0, 0, 0, 32);
    m.AssembledRd[0] = 3; // the registers come from the assembled copies
    m.AssembledRs[0] = 1;
    m.AssembledRt[0] = 2;
    LoadedSlot(m, 1, "LW", 0, 0, 0, -32768, -8, -32, 31, -1);
    m.AssembledRd[1] = -5;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int before the
    // minus sign is applied.
    LoadedSlot(m, 2, "ADDI", 0, 0, 0, 2147483647, -2147483647 - 1, 0, 0, 0);
    const std::string text = ProgramFileText(m);
    const std::string expected = "\"ADD\",3,1,2,0,0,0,0,32\r\n"
                                 "\"LW\",-5,0,0,-32768,-8,-32,31,-1\r\n"
                                 "\"ADDI\",0,0,0,2147483647,-2147483648,0,0,0\r\n" +
                                 Records(29);
    EXPECT_EQ(text, expected);
}

// Each slot gets different values, including negatives and 70000*k, which goes past 16 bits. The
// mnemonics alternate. A swapped or narrowed field therefore shows up in one of the nine
// comparisons.
TEST(ProgramFileFormat, SaveThenLoadGivesBackAllNineFieldsOfEverySlot) {
    ScratchFolder dir;
    Machine m;
    for (size_t i = 0; i < 32; ++i) {
        const auto k = static_cast<int>(i);
        LoadedSlot(m, i, i % 3 == 0 ? "SW" : "BNEQ", static_cast<int16_t>(k),
                   static_cast<int16_t>(-k), static_cast<int16_t>(31 - k), -1000 * k, 70000 * k,
                   static_cast<int16_t>(k - 16), static_cast<int16_t>(k % 32),
                   static_cast<int16_t>(k * 2));
    }
    // Assembled first, because the registers written to the file come from the assembled copies,
    // not from the fields in the slot.
    AssembleProgramStore(m);
    ASSERT_TRUE(WriteProgramFile(dir / "p.INT", m));
    Machine loaded;
    ASSERT_TRUE(LoadProgramFile(loaded, dir / "p.INT"));
    EXPECT_EQ(loaded.ProgMnemonic, m.ProgMnemonic);
    EXPECT_EQ(loaded.RdField, m.RdField);
    EXPECT_EQ(loaded.RsField, m.RsField);
    EXPECT_EQ(loaded.RtField, m.RtField);
    EXPECT_EQ(loaded.ImmField, m.ImmField);
    EXPECT_EQ(loaded.OffsetField, m.OffsetField);
    EXPECT_EQ(loaded.ProgBranchOffset, m.ProgBranchOffset);
    EXPECT_EQ(loaded.ProgShamt, m.ProgShamt);
    EXPECT_EQ(loaded.ProgFunc, m.ProgFunc);
    // The file on disk must equal ProgramFileText byte for byte, so writing adds nothing to that
    // text and drops nothing from it.
    EXPECT_EQ(ProgramFileText(m), ReadText(dir / "p.INT"));
}

// The same 32 records spelled three ways. The first puts them all on one line, separated only by
// commas. The second puts one value per line. The third is loose: a leading byte sequence, blanks,
// tabs, a plus sign, leading zeros, a zero fraction, unquoted mnemonics, blank lines, and text
// after the 32nd record.
TEST(ProgramFileFormat, ValuesAreTakenWhateverTheLineBreaksAndBlanks) {
    std::string oneLine;
    std::string onePerLine;
    for (int i = 0; i < 32; ++i) {
        oneLine += "\"SUB\",1,2,3,-4,5,-6,7,8,";
        for (const char *v : {"\"SUB\"", "1", "2", "3", "-4", "5", "-6", "7", "8"}) {
            onePerLine += std::string(v) + "\n";
        }
    }
    std::string loose = "\xEF\xBB\xBF\r\n";
    for (int i = 0; i < 32; ++i) {
        loose += "  SUB , +1,\t2 , 003,-4.00, 5 ,-6,7,8  \r\n\r\n";
    }
    loose += "anything after the last record is never read";
    for (const std::string &text : {oneLine, onePerLine, loose}) {
        const auto image = ParseProgramFile(text);
        ASSERT_TRUE(image.has_value()) << text.substr(0, 60);
        for (const ProgramFileRecord &r : *image) {
            EXPECT_EQ(r, (ProgramFileRecord{"SUB", 1, 2, 3, -4, 5, -6, 7, 8}));
        }
    }
}

// Records(25, add) gives exactly 25 ADD records and nothing more. Slots 25 to 31 must come back as
// default NOP records.
TEST(ProgramFileFormat, ShortFilesFromSlot25LoadPaddedWithNop) {
    const std::string add = "\"ADD\",1,2,3,0,0,0,0,32";
    auto image = ParseProgramFile(Records(25, add));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ((*image)[24].mnemonic, "ADD");
    for (size_t i = 25; i < 32; ++i) {
        EXPECT_EQ((*image)[i], ProgramFileRecord{"NOP"});
    }
    // A bad value in slot 27: slots 25 and 26, read already, become NOP as well.
    image = ParseProgramFile(Records(27, add) + "\"ADD\",1,2,x,0,0,0,0,32\r\n" + Records(4, add));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ((*image)[24].mnemonic, "ADD");
    EXPECT_EQ((*image)[25], ProgramFileRecord{"NOP"});
    EXPECT_EQ((*image)[31], ProgramFileRecord{"NOP"});
    // A record cut short in slot 25 pads too; anything short before it fails.
    EXPECT_TRUE(ParseProgramFile(Records(25, add) + "\"ADD\",1,2").has_value());
    // Twenty-four whole records are one too few. NOP padding applies only once slot 24 has been
    // read in full.
    EXPECT_FALSE(ParseProgramFile(Records(24, add)).has_value());
    EXPECT_FALSE(ParseProgramFile(Records(24, add) + "\"ADD\",1,2,3,0,0,0,0").has_value());
    EXPECT_FALSE(ParseProgramFile("").has_value());
}

// Each record under test sits in slot 0, ahead of 31 good ones, so a refusal can come only from
// it. The first, second, sixth and seventh numbers must fit 16 bits. The fourth and fifth must fit
// 32 bits. The accepted record sits on each edge, and the refused ones go one past it.
TEST(ProgramFileFormat, ValuesOutsideTheirFieldOrNotWholeNumbersAreRefused) {
    const auto parses = [](const std::string &record) {
        return ParseProgramFile(record + "\r\n" + Records(31)).has_value();
    };
    EXPECT_TRUE(parses("\"ADD\",-32768,32767,0,-2147483648,2147483647,-32768,32767,0"));
    EXPECT_TRUE(parses("\"ADD\",-0,0,0,0,0,0,0,0"));
    EXPECT_TRUE(parses("\"XOR\",40,-3,99,0,0,0,0,0")); // only the width is checked
    // An empty quoted mnemonic is accepted; only the quoting is checked.
    EXPECT_TRUE(parses("\"\",0,0,0,0,0,0,0,0"));
    for (const char *bad : {
             "\"ADD\",32768,0,0,0,0,0,0,0",
             "\"ADD\",0,-32769,0,0,0,0,0,0",
             "\"ADD\",0,0,0,2147483648,0,0,0,0",
             "\"ADD\",0,0,0,0,-2147483649,0,0,0",
             "\"ADD\",0,0,0,0,0,0,0,99999999999999999999999",
             "\"ADD\",2.5,0,0,0,0,0,0,0",
             "\"ADD\",1e2,0,0,0,0,0,0,0",
             "\"ADD\",,0,0,0,0,0,0,0",
             "\"ADD\",-,0,0,0,0,0,0,0",
             "\"ADD\",1 2,0,0,0,0,0,0,0",
             "\"ADD\"x,0,0,0,0,0,0,0,0",
             "\"ADD,0,0,0,0,0,0,0,0",
             "AD\"D,0,0,0,0,0,0,0,0",
             "\"ADD\",0x10,0,0,0,0,0,0,0",
         }) {
        // Refused as well: fractions, exponents, hex, empty or lone-sign values, two numbers in
        // one field, text after the closing quote, and unbalanced quotes.
        EXPECT_FALSE(parses(bad)) << bad;
    }
}

// What the format reads loads: a DOS end-of-file mark ends the text, damage in records 26 to 32
// pads slots 25 to 31 with NOP, and a mnemonic of any length is only one no list knows.
TEST(ProgramFileFormat, FilesTheFormatReadsAreNotRefused) {
    const std::string add = "\"ADD\",1,2,3,0,0,0,0,32";
    // Renders a parse as the mnemonics separated by spaces, with any mnemonic over 8 characters
    // shown as "long". A failed parse gives an empty string, so "" means refused.
    const auto slots = [](const std::string &text) {
        std::string out;
        if (const auto image = ParseProgramFile(text)) {
            for (const ProgramFileRecord &r : *image) {
                out += r.mnemonic.size() > 8 ? "long " : r.mnemonic + " ";
            }
        }
        return out;
    };
    const auto repeat = [](int n, const std::string &word) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += word + " ";
        }
        return out;
    };
    EXPECT_EQ(slots(Records(32, add) + "\x1A"), repeat(32, "ADD"));
    EXPECT_EQ(slots(Records(31, add) + add + "\x1A\x00\xFF garbage"), repeat(32, "ADD"));
    // The mark after ten records ends the text there, leaving too few records, so the file is
    // refused.
    EXPECT_EQ(slots(Records(10, add) + "\x1A" + Records(22, add)), "");
    // Control bytes in record 26 damage it, so slots 25 to 31 become NOP even though good records
    // follow.
    EXPECT_EQ(slots(Records(25, add) + "\x00\x01\x02\r\n" + Records(6, add)),
              repeat(25, "ADD") + repeat(7, "NOP"));
    EXPECT_EQ(slots(Records(29, add) + "\"AD\x1B\",1,2,3,0,0,0,0,32\r\n" + Records(2, add)),
              repeat(25, "ADD") + repeat(7, "NOP"));
    // The same damage in record 25 comes before the padding point, so the whole file is refused.
    EXPECT_EQ(slots(Records(24, add) + "\"AD\x1B\",1,2,3,0,0,0,0,32\r\n" + Records(7, add)), "");
    const std::string longMnemonic(5000, 'A');
    EXPECT_EQ(slots("\"" + longMnemonic + "\",0,0,0,0,0,0,0,0\r\n" + Records(31, add)),
              "long " + repeat(31, "ADD"));
    EXPECT_EQ(slots(longMnemonic + ",0,0,0,0,0,0,0,0\r\n" + Records(31, add)),
              "long " + repeat(31, "ADD"));
}

// Binary bytes inside the first records make the text refused outright. Oversized files, a huge
// spread of spaces or one very long line, must also be refused within the time bound rather than
// parsed.
TEST(ProgramFileFormat, BinaryHugeAndOtherNonFilesAreRefusedQuickly) {
    ScratchFolder dir;
    std::string withNul = Records(32);
    withNul[40] = '\0';
    EXPECT_FALSE(ParseProgramFile(withNul).has_value());
    std::string withEscape = Records(32);
    withEscape[3] = '\x1B';
    EXPECT_FALSE(ParseProgramFile(withEscape).has_value());

    const auto start = std::chrono::steady_clock::now();
    // 8 << 20 spaces after valid records put the file well over the size limit, although the
    // records themselves are good.
    WriteText(dir / "huge.int", Records(32) + std::string(8 << 20, ' '));
    EXPECT_FALSE(ReadProgramFile(dir / "huge.int").has_value());
    WriteText(dir / "line.int", "\"" + std::string(3 << 20, 'A') + "\"" + Records(32));
    EXPECT_FALSE(ReadProgramFile(dir / "line.int").has_value());
    // Exactly kMaxProgramFileBytes bytes, records first and then spaces, still loads. The limit is
    // therefore inclusive.
    std::string justUnder(kMaxProgramFileBytes, ' ');
    justUnder.replace(0, Records(32).size(), Records(32));
    WriteText(dir / "under.int", justUnder);
    EXPECT_TRUE(ReadProgramFile(dir / "under.int").has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    EXPECT_FALSE(ReadProgramFile(dir / "missing.int").has_value());
    EXPECT_FALSE(ReadProgramFile(dir.path().string()).has_value());
    // /dev/zero never ends, so it must be refused rather than read without end.
    EXPECT_FALSE(ReadProgramFile("/dev/zero").has_value());
    ASSERT_EQ(::mkfifo((dir / "pipe.int").c_str(), 0600), 0);
    EXPECT_FALSE(ReadProgramFile(dir / "pipe.int").has_value()); // and does not wait for it
}

// Only 20 records, so the load fails. Slots 0 and 19 keep their values and slot 1 stays empty,
// which shows nothing was copied in part-way.
TEST(ProgramFileFormat, AFailedLoadChangesNothing) {
    ScratchFolder dir;
    Machine m;
    m.ProgMnemonic[0] = "ADD";
    m.RdField[0] = 5;
    m.ImmField[19] = 77;
    WriteText(dir / "short.int", Records(20, "\"SUB\",1,1,1,1,1,1,1,1"));
    EXPECT_FALSE(LoadProgramFile(m, dir / "short.int"));
    EXPECT_EQ(m.ProgMnemonic[0], "ADD");
    EXPECT_EQ(m.RdField[0], 5);
    EXPECT_EQ(m.ImmField[19], 77);
    EXPECT_EQ(m.ProgMnemonic[1], "");
}

// The overwritten file keeps mode 0640, and the folder holds just one entry. Whatever the save
// used on the way has gone.
TEST(ProgramFileWrite, ReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    ScratchFolder dir;
    Machine m;
    m.ProgMnemonic.fill("NOP");
    WriteText(dir / "p.int", "old contents");
    ASSERT_EQ(::chmod((dir / "p.int").c_str(), 0640), 0);
    ASSERT_TRUE(WriteProgramFile(dir / "p.int", m));
    EXPECT_EQ(ReadText(dir / "p.int"), Records(32));
    EXPECT_EQ(dir.Entries(), 1U);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "p.int").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640U);

    // Through a link, the file the link names is replaced and the link stays.
    std::filesystem::create_symlink(dir / "p.int", dir / "link.int");
    m.ProgMnemonic[0] = "ADD";
    ASSERT_TRUE(WriteProgramFile(dir / "link.int", m));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.int"));
    EXPECT_EQ(ReadText(dir / "p.int").substr(0, 5), "\"ADD\"");
}

// Each save fails: the folder is missing, a file stands where the folder should be, the target is
// a folder, and the path is empty. The count of 2 shows none of them left anything behind.
TEST(ProgramFileWrite, UnwritablePlacesFailAndKeepTheOldFile) {
    ScratchFolder dir;
    Machine m;
    EXPECT_FALSE(WriteProgramFile(dir / "no-such-folder/p.int", m));
    WriteText(dir / "plain", "a file, not a folder");
    EXPECT_FALSE(WriteProgramFile(dir / "plain/p.int", m));
    std::filesystem::create_directory(dir / "folder.int");
    WriteText(dir / "folder.int/keep", "kept");
    EXPECT_FALSE(WriteProgramFile(dir / "folder.int", m));
    EXPECT_EQ(ReadText(dir / "folder.int/keep"), "kept");
    EXPECT_FALSE(WriteProgramFile("", m));
    EXPECT_EQ(dir.Entries(), 2U);
}

// Runs body in a child process as an ordinary user, since an administrator may write anywhere;
// gives back the child's exit status.
template <typename Body> int AsOrdinaryUser(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed before the user, because once the user is changed the process may
        // no longer change its group. Exit code 99 marks a failed drop.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    // Returns -1 if the fork or the wait fails, or if the child was ended by a signal. A save that
    // kills the process is therefore reported as -1.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

mode_t ModeOf(const std::string &path) {
    struct stat st {};
    // Keeps the permission bits together with the setuid, setgid and sticky bits. Gives 0 when
    // stat fails.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The 0777 folder lets the ordinary user create files in it, yet the 0444 file must not be
// replaced there. The 0555 folder takes no new names, so its 0666 file must be saved in place, and
// a new file in it must fail. The three results go into separate bits, so a status of 0 means all
// three behaved as expected.
TEST(ProgramFileWrite, TheTargetsPermissionsAreHonoured) {
    ScratchFolder dir;
    const std::string good = Records(32, "\"ADD\",1,2,3,0,0,0,0,32");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string readOnly = dir / "read-only.int";
    WriteText(readOnly, good);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    std::filesystem::create_directory(dir / "locked");
    const std::string inLocked = dir / "locked/p.int";
    WriteText(inLocked, good);
    ASSERT_EQ(::chmod(inLocked.c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);

    const int status = AsOrdinaryUser([&] {
        Machine m;
        m.ProgMnemonic.fill("NOP");
        return (WriteProgramFile(readOnly, m) ? 1 : 0) | (WriteProgramFile(inLocked, m) ? 0 : 2) |
               (WriteProgramFile(dir / "locked/new.int", m) ? 4 : 0);
    });
    ::chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(status, 0) << "1: read-only file replaced, 2: file in a locked folder refused, 4: "
                            "new file in a locked folder reported saved";
    EXPECT_EQ(ReadText(readOnly), good);
    EXPECT_EQ(ModeOf(readOnly), 0444U);
    // The save in place wrote the NOP program into the existing file and kept its 0666 mode.
    EXPECT_EQ(ReadText(inLocked), Records(32));
    EXPECT_EQ(ModeOf(inLocked), 0666U);
    EXPECT_EQ(dir.Entries(), 2U);
    size_t entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dir / "locked")) {
        ++entries;
    }
    EXPECT_EQ(entries, 1U);
}

TEST(ProgramFileWrite, NamesNearTheLimitSaveAndAKilledSaveLeavesNoStrayFile) {
    ScratchFolder dir;
    Machine m;
    m.ProgMnemonic.fill("NOP");
    // 246 'p's plus ".int" make a 250-character name. That is near the common 255-byte limit on a
    // name, leaving little room for any longer name built from it.
    const std::string longName = dir / (std::string(246, 'p') + ".int");
    ASSERT_TRUE(WriteProgramFile(longName, m));
    EXPECT_EQ(ReadText(longName), Records(32));

    // Saves killed at random moments, of a new file and over an existing one: the folder then
    // holds only complete programs.
    std::mt19937 rng(7);
    for (int kill = 0; kill < 40; ++kill) {
        // Even rounds delete fresh.int first, so the save creates a new file. Odd rounds save over
        // kept.int.
        const std::string target = dir / (kill % 2 == 0 ? "fresh.int" : "kept.int");
        if (kill % 2 == 0) {
            std::filesystem::remove(target);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves over and over until it is killed. A sleep of 0 to 2000 microseconds
            // picks the moment of the kill.
            for (;;) {
                WriteProgramFile(target, m);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 2000)(rng));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string text = ReadText(target);
        ASSERT_TRUE(text.empty() || text == Records(32)) << "kill " << kill;
    }
    // A save killed in the moment its new file has a name leaves that file; it is one at most
    // per target, and the next save takes it over.
    EXPECT_LE(dir.Entries(), 5U);
    // After one more save of each target, exactly three entries remain: the long-named file,
    // kept.int and fresh.int. Any stray file from a kill has been taken over.
    ASSERT_TRUE(WriteProgramFile(dir / "kept.int", m));
    ASSERT_TRUE(WriteProgramFile(dir / "fresh.int", m));
    EXPECT_EQ(dir.Entries(), 3U);
}

TEST(ProgramFileWrite, AWriteThatFailsHalfWayKeepsTheOldFileIntact) {
    ScratchFolder dir;
    const std::string good = Records(32, "\"ADD\",1,2,3,0,0,0,0,32");
    WriteText(dir / "p.int", good);
    Machine m;
    m.ProgMnemonic.fill("NOP");

    // Files may grow to 100 bytes only: the save's write stops part-way, as on a full disk.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored, so a write past 100 bytes fails with an error instead of ending the
    // process. The limit and handler are restored straight after the save, before any assertion
    // could return early.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = WriteProgramFile(dir / "p.int", m);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadText(dir / "p.int"), good);
    EXPECT_EQ(dir.Entries(), 1U);
}

// The size limit's signal keeps its default, which ends the process: every kind of save must fail
// as a plain error, and neither a replaced nor an overwritten file may change.
TEST(ProgramFileWrite, ASizeLimitFailsTheSaveAndTheProgramRunsOn) {
    ScratchFolder dir;
    const std::string good = Records(32, "\"ADD\",1,2,3,0,0,0,0,32");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    WriteText(dir / "p.int", good);
    ASSERT_EQ(::chmod((dir / "p.int").c_str(), 0666), 0);
    std::filesystem::create_directory(dir / "locked");
    const std::string inLocked = dir / "locked/p.int";
    WriteText(inLocked, good);
    ASSERT_EQ(::chmod(inLocked.c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);

    const int status = AsOrdinaryUser([&] {
        // The default action ends the process, and AsOrdinaryUser then reports -1. The bits 1, 2
        // and 4 mark the three saves that must each fail.
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit {};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 8;
        }
        limit.rlim_cur = 500; // below the new text, which is shorter than the old one
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 8;
        }
        Machine m;
        m.ProgMnemonic.fill("NOP");
        return (WriteProgramFile(dir / "p.int", m) ? 1 : 0) |
               (WriteProgramFile(dir / "new.int", m) ? 2 : 0) |
               (WriteProgramFile(inLocked, m) ? 4 : 0);
    });
    ::chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(status, 0) << "-1: the process was ended; 1, 2, 4: a save reported done";
    EXPECT_EQ(ReadText(dir / "p.int"), good);
    EXPECT_EQ(ReadText(inLocked), good);
    EXPECT_EQ(dir.Entries(), 2U);
}

#if defined(__x86_64__)
// The architecture value the filter checks against. It is 0 elsewhere, which makes
// WritesToFilesFail return false and the test report status 8.
constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
constexpr uint32_t kArch = 0; // no filter for other machines
#endif

// From here on, in this process, every write to a descriptor other than the standard three fails
// with EIO, as on a failing disk. False where the system refuses the filter.
bool WritesToFilesFail() {
    if (kArch == 0) {
        return false;
    }
    // The descriptor is compared in its low 32 bits, which come first on these little-endian
    // machines.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)),
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The filter kills the process on an architecture mismatch. A write to descriptor 3 or above
    // returns EIO, and every other call is allowed. PR_SET_NO_NEW_PRIVS must be set before an
    // unprivileged process may install the filter.
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// A save over a file in a folder that takes no new names, whose first write fails: what a kill
// before that write leaves. The old file must be there exactly, with the new text longer (space
// is reserved first) and shorter (the file is cut to size only after the write).
TEST(ProgramFileWrite, AnInPlaceSaveThatFailsBeforeWritingLeavesTheOldFileExactly) {
    ScratchFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    std::filesystem::create_directory(dir / "locked");
    const std::string shorter = Records(32);
    const std::string longer = Records(32, "\"ADDIU\",0,7,9,32767,0,0,0,0");
    const std::string growing = dir / "locked/growing.int";
    const std::string shrinking = dir / "locked/shrinking.int";
    WriteText(growing, shorter);
    WriteText(shrinking, longer);
    ASSERT_EQ(::chmod(growing.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(shrinking.c_str(), 0666), 0);
    // With the folder locked against new names, both saves have to work in place on the existing
    // files.
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);

    const int status = AsOrdinaryUser([&] {
        if (!WritesToFilesFail()) {
            return 8;
        }
        Machine m;
        m.ProgMnemonic.fill("NOP");
        // The NOP text is shorter than the ADDIU text in shrinking.int, and the ADDIU text is
        // longer than the NOP text in growing.int. Between them they cover both sizes.
        const bool shrunk = WriteProgramFile(shrinking, m);
        m.ProgMnemonic.fill("ADDIU");
        m.ImmField.fill(32767);
        return (WriteProgramFile(growing, m) ? 1 : 0) | (shrunk ? 2 : 0);
    });
    ::chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(status, 0) << "1, 2: a save reported done; 8: writes could not be made to fail";
    // Both files must hold their old text exactly, neither grown by reserved space nor cut short.
    EXPECT_EQ(ReadText(growing), shorter);
    EXPECT_EQ(ReadText(shrinking), longer);
}

} // namespace
} // namespace corvexa::program_file_test
