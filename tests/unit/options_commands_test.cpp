// Window commands of the five-stage window and the detail view's quirks.
#include "options_fixture.h"

namespace corvexa::testing {
namespace {

using WindowCommands = FiveStageWindow;

// The eighteen detail tags as (control array, index) pairs. An array name appears several times,
// once for each index that belongs to the detail view.
const std::pair<const char *, int> kDetailGroup[] = {
    {"lblIDValue", 10},  {"lblIDValue", 11},  {"lblIDValue", 12},  {"lblIDValue", 13},
    {"lblEXEValue", 15}, {"lblEXEValue", 16}, {"lblEXEValue", 18}, {"lblEXEValue", 19},
    {"lblEXEValue", 21}, {"lblEXEValue", 22}, {"lblEXEValue", 23}, {"lblMEMValue", 7},
    {"lblMEMValue", 10}, {"lblMEMValue", 11}, {"lblMEMValue", 13}, {"lblWBValue", 4},
    {"lblWBValue", 5},   {"lblWBValue", 11}};

// True for the three tags that AggBranch keeps hidden: index 19 of lblEXEValue, and indexes 7 and
// 10 of lblMEMValue. The tests below expect every other tag in kDetailGroup to follow the detail
// view alone.
bool LateBranchTag(const std::string &array, int index) {
    return (array == "lblEXEValue" && index == 19) ||
           (array == "lblMEMValue" && (index == 7 || index == 10));
}

// Counts one for each visible tag in kDetailGroup. The tests compare the count only with 0 and 18,
// so a view that shows only part of the group gives a count in between and fails both.
int VisibleTags(frmMIPSFiveStageInt &w) {
    int n = 0;
    for (auto [array, index] : kDetailGroup) {
        n += w.C(array, index).visible ? 1 : 0;
    }
    return n;
}

// The check mark and the tags start out of step. The first click clears the mark and shows
// nothing. Only the second click, which sets the mark again, shows all 18 tags.
TEST_F(WindowCommands, DetailViewStartsCheckedButHiddenAndNeedsTwoClicks) {
    frmMIPSFiveStageInt &w = Open();
    EXPECT_TRUE(w.C("ViewDetails").checked);
    EXPECT_EQ(VisibleTags(w), 0);

    w.Click("ViewDetails");
    EXPECT_FALSE(w.C("ViewDetails").checked);
    EXPECT_EQ(VisibleTags(w), 0);

    w.Click("ViewDetails");
    EXPECT_TRUE(w.C("ViewDetails").checked);
    EXPECT_EQ(VisibleTags(w), 18);
    EXPECT_EQ(w.C("lblMEMValue", 7).caption, "Br.  Add"); // only visibility changes

    w.Click("Reset"); // a reset hides them whatever the check mark says
    EXPECT_TRUE(w.C("ViewDetails").checked);
    EXPECT_EQ(VisibleTags(w), 0);
}

// With AggBranch on, the detail view shows 15 of the 18 tags. Turning AggBranch off does not bring
// the three back by itself. Only a later off-and-on of the view does.
TEST_F(WindowCommands, DetailViewLeavesTheLateBranchTagsHiddenUnderAggressiveBranching) {
    frmMIPSFiveStageInt &w = Open();
    w.Click("ViewDetails");
    w.Click("ViewDetails");
    w.Click("AggBranch"); // hides "BR.Add", "Br.  Add", "Outcome"
    for (auto [array, index] : kDetailGroup) {
        if (LateBranchTag(array, index)) {
            EXPECT_FALSE(w.C(array, index).visible) << array << index;
        }
    }
    // The view is switched off and on again while AggBranch is still on. Every tag except the
    // three late-branch ones comes back.
    w.Click("ViewDetails");
    w.Click("ViewDetails");
    for (auto [array, index] : kDetailGroup) {
        EXPECT_EQ(w.C(array, index).visible, !LateBranchTag(array, index)) << array << index;
    }

    w.Click("AggBranch"); // off again: the three tags stay hidden until the view is switched
    EXPECT_FALSE(w.C("lblEXEValue", 19).visible);
    // The first click hides all the tags. The second shows all 18 again, because AggBranch is now
    // off.
    w.Click("ViewDetails");
    EXPECT_EQ(VisibleTags(w), 0);
    w.Click("ViewDetails");
    EXPECT_EQ(VisibleTags(w), 18);
}

// The values are planted in the machine before the menu click. The windows must therefore take the
// machine's state when they are shown.
TEST_F(WindowCommands, MemoryAndRegistersShowTheirWindowsUpToDate) {
    frmMIPSFiveStageInt &w = Open();
    m.RegisterFile[6] = 666;
    m.RegisterHasValue[6] = true;
    w.Click("MenuREG");
    Form &regs = desk.Get("MenuRegisters");
    EXPECT_TRUE(regs.visible);
    EXPECT_EQ(regs.C("lblRegisteValue", 6).caption, "666");
    EXPECT_TRUE(regs.C("OptRegUsed", 6).checked);

    // MemMapLast is 1 and entry 1 is filled in, so row 1 of the memory window is expected to be
    // visible, with the address as its caption.
    m.MemMapLast = 1;
    m.MemMapAddress[1] = 2000;
    m.MemMapValue[1] = 7;
    w.Click("MenuMEM");
    Form &mem = desk.Get("MenuMemory");
    EXPECT_TRUE(mem.visible);
    EXPECT_TRUE(regs.visible); // neither hides the other
    EXPECT_TRUE(mem.C("Label1", 1).visible);
    EXPECT_EQ(mem.C("Label1", 1).caption, "2000");

    // Shown again after being hidden: brought up to date, hex view ended.
    mem.Click("MenuHexValues");
    // Exit on the memory window only hides it. The same form, still held in mem, is then checked
    // after MenuMEM shows it again.
    mem.Click("Exit");
    m.MemMapValue[1] = 8;
    w.Click("MenuMEM");
    EXPECT_EQ(mem.C("lblMemData", 1).caption, "8");
    EXPECT_FALSE(mem.C("MenuHexValues").checked);
    EXPECT_TRUE(w.visible);
}

// The writer asks for its start address when it is created, so the answer is queued before WrProg
// is clicked.
TEST_F(WindowCommands, WriteProgramHidesTheStateWindowsAndShowsTheWriter) {
    frmMIPSFiveStageInt &w = Open();
    w.Click("MenuREG");
    w.Click("MenuMEM");
    ASSERT_TRUE(desk.Known("frmWriteIntProg")) << "the program writer is not registered";
    desk.QueueAnswer("2000"); // the writer asks for the start address when it is created
    w.Click("WrProg");
    EXPECT_FALSE(desk.Get("MenuRegisters").visible);
    EXPECT_FALSE(desk.Get("MenuMemory").visible);
    EXPECT_TRUE(desk.Get("frmWriteIntProg").visible);
    EXPECT_TRUE(w.visible);
}

// Even if the state windows were never opened, both are loaded and left hidden after WrProg.
TEST_F(WindowCommands, WriteProgramCreatesNeverShownStateWindowsHidden) {
    frmMIPSFiveStageInt &w = Open();
    ASSERT_TRUE(desk.Known("frmWriteIntProg")) << "the program writer is not registered";
    desk.QueueAnswer("2000");
    w.Click("WrProg");
    EXPECT_TRUE(desk.Loaded("MenuRegisters"));
    EXPECT_FALSE(desk.Get("MenuRegisters").visible);
    EXPECT_TRUE(desk.Loaded("MenuMemory"));
    EXPECT_FALSE(desk.Get("MenuMemory").visible);
}

TEST_F(WindowCommands, ExitKeepsTheWholeRunForTheNextOpening) {
    frmMIPSFiveStageInt &w = Open();
    ASSERT_TRUE(desk.Known("frmMain")) << "the main window is not registered";
    desk.Get("frmMain"); // created before, as the program starts with it
    desk.Log().clear();
    // The clock count 9 and the caption "10" are set out of step. The checks after reopening then
    // show that neither was recomputed from the other.
    w.ClockCount = 9;
    w.C("lblClockCount").caption = "10";
    w.Click("Exit");
    EXPECT_FALSE(w.visible);
    EXPECT_TRUE(desk.Loaded("frmMIPSFiveStageInt"));
    Form &main = desk.Get("frmMain");
    EXPECT_TRUE(main.visible);
    EXPECT_EQ(main.windowState, WindowState::Maximised);

    desk.Show("frmMIPSFiveStageInt");
    // The desk hands back the same window object, not a new one, so the run's state comes back
    // with it.
    EXPECT_EQ(&Window(), &w);
    EXPECT_EQ(w.ClockCount, 9);
    EXPECT_EQ(w.C("lblClockCount").caption, "10");
}

} // namespace
} // namespace corvexa::testing
