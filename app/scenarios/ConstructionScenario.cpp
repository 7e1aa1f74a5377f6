// Construction commands over the gable house as a user gives them: an
// infill section from a picked truss to its neighbour, and load lines: one
// across the trusses, which reach it themselves, and one along a truss,
// which is offered noggins to carry its load to the trusses, and noggins
// given to the first from its object menu; the section
// deleted from the truss's object menu, and, once the design program has
// designed one of its members, its members deleted with their design files
// so that it is laid out anew; then a chamfer cut on a truss from
// its object menu and removed from it again, and the south roof pitched so
// that it reaches a typed level at a point, then pitched again in its sheet
// and the north eaves brought to its new eaves height;
// a section line over the trusses, its view written, and written again from
// its object menu for another truss; a brace drawn from one truss to
// another; a truss support that the design program lets pass its load on,
// handed to a beam drawn under it and then to no truss; a truss trimmed by a
// beam drawn across it, offered for fitting with the members connected to
// the picked trusses in floor mode.
#include "app/scenarios/ScenarioSupport.h"

#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/RInputBar.h"
#include "floor/RInfillSection.h"
#include "loads/RHoistLoadLineAr.h"
#include "mainframe/MainFrame.h"
#include "loads/RTrussAuxData.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "printing/RCutData.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "trussdata/RDimensions.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "views/KapView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The program's own choice of the next section view's name.
namespace kvsectionview
{
// Declared by hand instead of through a header, so a change to the function's signature has to be
// repeated here or the program no longer links.
CString strUniqueTempName();
}

namespace constructionscenario
{
// Control ids are looked up within the dialog they belong to. The same number may stand for a
// different field in another dialog.
enum : UINT
{
    DLG_SECTION_SHEET = 457,
    DLG_LOAD_LINE = 918,
    DLG_NOGGINS = 977,
    // The roof surface's sheet, known by its first page.
    DLG_ROOF_SURFACE_SHEET = 225,
    IDC_SURFACE_PITCH = 1116,
    IDC_SURFACE_FROM = 1121,
    IDC_SURFACE_FROM_FX = 1359,
    DLG_ROOF_HEIGHT_ABS = 384,
    IDC_HEIGHT_SLOPE = 1090,
    IDC_HEIGHT_HEEL = 1329,
    IDC_HEIGHT_DISTANCE = 1330,
    IDC_HEIGHT_LEVEL = 1336,
    IDC_HEIGHT_RESULT = 1091,
    DLG_ROOF_TO_WALL = 630,
    DLG_OVERHANG = 599,
    IDC_OVERHANG = 1694,
    IDC_TO_WALL_PITCH = 3164,
    DLG_CALCULATE_OVERHANG = 502,
    IDC_CANTILEVER = 1400,
    IDC_TOP_CHORD_DEPTH = 1497,
};

// A number field's text replaced from the keyboard: Home, then Shift+End
// marks it (Ctrl+A marks nothing in the program's number fields).
void vRetype(CKvScenario& s, HWND hDlg, int nID, LPCTSTR lpszText)
{
    // The click puts the keyboard focus into the field. Without it the keys that follow would go
    // to whichever control had the focus before.
    s.ClickControl(hDlg, nID);
    s.PressKey(VK_HOME);
    s.PressKey(VK_END, KV_MOD_SHIFT);
    s.TypeText(lpszText);
    // The text is compared as text, not as a number: a field that turned 35 into 35.0 would fail
    // here. The check also catches leftovers of the old value, such as 3530.
    EXPECT_EQ(s.GetControlText(hDlg, nID), CString(lpszText)) << "control " << nID;
}


// Where a plan point lies in the active view's window, asked on the
// program's side.
POINT ptInView(const CGPoint& p)
{
    // Without an active plan view the result stays 0,0.
    POINT pt {};
    if (CKapView* pView = pGetActiveKapView())
    {
        // Two conversions are needed: the view turns the plan point into the coordinates it draws
        // in, and the device context's LPtoDP turns those into the window's pixels, which is what
        // a click takes.
        CPoint q = pView->ptToDevice(p);
        CKapDC dc(FALSE);
        dc.LPtoDP(&q);
        pt = q;
    }
    return pt;
}

// This count and the next use the active project without a null check, so they may be asked only
// while a project is open.
INT_PTR nLoadLines() { return pGetActiveDoc()->pGetHoistLoadLineAr()->GetSize(); }
INT_PTR nTrusses() { return pGetActiveDoc()->pGetTrussAr()->GetSize(); }

// The first infill section of the active project; none without one.
CRInfillSection* pFirstInfillSection()
{
    // The sections are gathered through the trusses that they belong to. Callers ask again each
    // time instead of keeping the pointer over an Undo or a dissolving, after which other section
    // objects may stand in its place.
    CPBaseAr<CRInfillSection*> aSections;
    vGetInfillSectionsOfTrusses(*pGetActiveDoc()->pGetTrussAr(), aSections);
    return aSections.GetSize() > 0 ? aSections[0] : nullptr;
}

bool bAnyTrussBoundsAnInfillSection() { return pFirstInfillSection() != nullptr; }

// True for a folder as well as for a file, since any attributes count as existing.
bool bFileExists(const CString& strPath) { return GetFileAttributes(strPath) != INVALID_FILE_ATTRIBUTES; }

// A polyline typed point by point, its last point given twice to end it.
void vTypeLoadLine(CKvScenario& s, const CGPoint& a, const CGPoint& b)
{
    // The second b is no third corner: giving the last point again ends the polyline, which leaves
    // one straight piece from a to b.
    const CGPoint aPoints[] = {a, b, b};
    for (const CGPoint& p : aPoints)
    {
        // The first point is asked for with one prompt and the following ones with the other, so
        // the loop accepts both.
        s.WaitUntil([] { return bPromptIs("Specify point") || bPromptIs("To point"); }, "a point is asked for");
        CString str;
        // Whole millimetres in the x,y form that the command bar reads: 1000 and 2500 become
        // "1000,2500". Any fraction is rounded away.
        str.Format("%.0f,%.0f", p.x, p.y);
        vTypeIntoCommandToolbar(s, str);
    }
}
// The gable house as the design program leaves it once it has laid out
// the joints of the truss at 3000 (mark T5): an infill section from that
// truss gets its members at them.
std::filesystem::path pathGableWithJointsOfT5()
{
    // The text is a piece of Python that the rewriting runs for each file of the package, so its
    // indentation matters and the doubled backslashes reach it as \r and \n. Line ends at the end
    // of the file are stripped first, so that the joints start on a line of their own. Jnt_No
    // gives the number of Jnt_ lines and has to change with them.
    return pathGableHouseRewritten("construction", "gable-joints.kqv",
                                   "    if name == 't5.zqi':\n"
                                   "        data = data.rstrip(b'\\r\\n') + b'\\r\\nJnt_No=3\\r\\nJnt_1=1,0,0,2,2000,0,1\\r\\n'"
                                   " + b'Jnt_2=1,0,0,2,4000,0,1\\r\\nJnt_3=1,0,0,1,3000,1732.1,1\\r\\n'\n");
}
} // namespace constructionscenario

TEST(Construction, AnInfillSectionAndLoadLinesAcrossTheTrussesAndAlongOneCarriedByNoggins)
{
    namespace c = constructionscenario;
    // Without the sample there is nothing to open, so the test is reported as skipped and not as
    // failed. The tests below begin the same way.
    if (!std::filesystem::exists(pathSamplePackage("gable.kqv")))
        GTEST_SKIP() << "the build has not made the sample houses";
    const std::filesystem::path package = c::pathGableWithJointsOfT5();
    vRunScenario("Construction", {"-nologo", strProgramPath(package)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.Step("The gable house opens with its trusses");
        s.WaitUntil([] { return pGetActiveKapView() != nullptr && pGetActiveDoc()->pGetTrussAr()->GetSize() > 2; },
                    "a plan window with trusses");
        INT_PTR nTrussesBefore = 0;
        double xTruss = 0.0;
        s.OnUi([&] {
            nTrussesBefore = c::nTrusses();
            xTruss = pGetActiveDoc()->pGetTrussAr()->pGetTruss(2)->m_Pnt[0].x;
        });

        s.Step("Truss > Infill section: click the fifth truss; Enter takes its neighbour; the section's sheet: OK");
        CRTruss* pProfile = nullptr;
        POINT ptProfile {};
        s.OnUi([&] {
            pProfile = pGetActiveDoc()->pGetTrussAr()->pGetTruss(4);
            // The middle between the start and the truss's middle is the quarter point: for ends
            // at 0 and 6000 that is 1500. It keeps the click away from the ridge, which crosses
            // the trusses at their middle.
            ptProfile = c::ptInView(pProfile->m_Pnt[0].GetMid(pProfile->m_Pnt[0].GetMid(pProfile->m_Pnt[1])));
        });
        s.ChooseMenu("Truss>Infill section");
        s.WaitUntil([] { return bPromptIs("Specify profile truss"); }, "the profile truss is asked for");
        const HWND hPlan = s.ActiveView();
        vPlanFollowsPointer(s, hPlan, ptProfile);
        s.Click(hPlan, ptProfile);
        s.WaitUntil([] { return bPromptIs("Specify truss"); }, "the other truss is asked for");
        // Enter takes the entry selected in the command bar. Entry 0 is the OK for the neighbour
        // the command has found, so this is checked before Enter is pressed.
        s.OnUi([] { EXPECT_EQ(pGetToolEntry()->nGetComboSel(), 0) << "OK is offered: a neighbour was found"; });
        s.Screenshot("infill-section-neighbour");
        s.PressKey(VK_RETURN);
        HWND hSheet = s.WaitForDialog(c::DLG_SECTION_SHEET);
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(c::DLG_SECTION_SHEET);
        // The prompt alone would not do, because the command also starts with it. The count on the
        // profile truss shows that the section was made before the command came round again.
        s.WaitUntil([&] { return bPromptIs("Specify profile truss") && pProfile->m_arInfillSections.GetSize() == 1; },
                    "the truss bounds an infill section and the next one may start");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return bPromptIs("Select"); }, "selecting is back");

        // Off the ridge, so that a right click on it picks the line.
        s.Step("Draw > Draw load line across the trusses; its properties: OK");
        // The section's members count among the trusses the lines may meet.
        s.OnUi([&] { nTrussesBefore = c::nTrusses(); });
        s.ChooseMenu("Draw>Draw load line");
        // The trusses run along y, so a line at y = 2500 from x = 1000 to 9000 crosses them.
        c::vTypeLoadLine(s, {1000, 2500}, {9000, 2500});
        HWND hDlg = s.WaitForDialog(c::DLG_LOAD_LINE);
        s.Screenshot("load-line-properties");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(c::DLG_LOAD_LINE);
        // The command stays active after a line and asks for the next one, which is why the second
        // line below is typed without choosing the menu again.
        s.WaitUntil([] { return c::nLoadLines() == 1 && bPromptIs("Specify point"); },
                    "the load line is drawn and the next one is asked for");
        // Noggins are trusses of the project too, so an unchanged truss count shows that none were
        // added.
        s.OnUi([&] { EXPECT_EQ(c::nTrusses(), nTrussesBefore) << "the trusses it crosses carry it: no noggins"; });

        // On the truss itself the line would be carried by it: it runs
        // halfway to the next truss.
        s.Step("A second load line along the third truss, crossing none; OK, then OK to the noggins offered");
        // The trusses stand 600 apart: for one at 1800 and the next at 2400 the line runs at 2100,
        // touching neither. With no truss to carry it, the noggins dialog follows the line's own
        // properties.
        c::vTypeLoadLine(s, {xTruss + 300, 1000}, {xTruss + 300, 5000});
        hDlg = s.WaitForDialog(c::DLG_LOAD_LINE);
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(c::DLG_LOAD_LINE);
        hDlg = s.WaitForDialog(c::DLG_NOGGINS);
        s.Screenshot("noggins-offered");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(c::DLG_NOGGINS);
        // More trusses than before is enough. How many noggins the program needs for the line is
        // left to it.
        s.WaitUntil([&] { return c::nLoadLines() == 2 && c::nTrusses() > nTrussesBefore; },
                    "noggins stand under the second load line");
        s.Screenshot("noggins");

        s.Step("Escape ends the command");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return bPromptIs("Select"); }, "selecting is back");

        s.Step("Right-click the first load line between two trusses, Noggins on load lines...: OK; Undo");
        // A new starting count that includes the noggins of the second line. The Undo below has to
        // come back to this number and not to the one before the load lines.
        const INT_PTR nTrussesWithNoggins = c::nTrusses();
        // x = 1500 lies between the trusses at 1200 and 1800, so the right click meets the load
        // line and not a truss.
        s.Click(hPlan, ptPlanToView(s, 1500, 2500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Noggins on load lines...");
        hDlg = s.WaitForDialog(c::DLG_NOGGINS);
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(c::DLG_NOGGINS);
        s.WaitUntil([&] { return c::nTrusses() > nTrussesWithNoggins; }, "noggins stand under the line across the trusses");
        s.OnUi([] { EXPECT_EQ(pGetActiveDoc()->pGetSelection()->GetSize(), 0) << "the load line was let go"; });
        s.Screenshot("noggins-on-load-line");
        s.ChooseMenu("Edit>Undo");
        // The count of load lines is checked as well: an Undo that reached one step too far would
        // take the second line away along with its noggins.
        s.WaitUntil([&] { return c::nTrusses() == nTrussesWithNoggins && c::nLoadLines() == 2; },
                    "the noggins are one undo step");

        s.Step("Right-click the fifth truss, Delete infill sections; Undo brings the section back");
        // ptProfile is a position in the window, worked out before the first click. It still meets
        // the fifth truss because the plan has not been scrolled or zoomed since.
        s.Click(hPlan, ptProfile, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Delete infill sections");
        s.WaitUntil([] { return !c::bAnyTrussBoundsAnInfillSection(); }, "no truss bounds an infill section");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return c::bAnyTrussBoundsAnInfillSection(); }, "the deletion is one undo step");

        s.Step("Pick the fifth truss: the Object menu offers no Dissolve infill sections while no member is designed");
        // The member at index 0 is read further down, so the section must have its members back
        // after the Undo before the test goes on.
        s.WaitUntil([] { return c::pFirstInfillSection()->m_arMembers.GetSize() > 0; },
                    "the section is laid out at the designed truss's joints");
        s.Click(hPlan, ptProfile);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss is picked");
        // Absent, not merely greyed: the menu is expected to leave the item out while the section
        // has no designed member.
        EXPECT_EQ(s.MenuItemState("Object>Dissolve infill sections"), CKvScenario::ITEM_ABSENT);

        s.Step("The design program designs the section's first member; Find new trusses reads it");
        CString strMemberFile;
        CString strMemberMark;
        s.OnUi([&] {
            CRInfillSection* pSection = c::pFirstInfillSection();
            CRTruss* pMember = pSection->m_arMembers.pGetTruss(0);
            strMemberFile = pMember->GetDesignFileName(pGetActiveDoc());
            strMemberMark = pMember->m_strMark;
            EXPECT_FALSE(pSection->bHasDesignedMember());
            // Stands in for the design program: State=1 under [Dim] in the member's design file
            // marks it as designed. WritePrivateProfileString creates the file when it does not
            // exist yet. The section in memory knows nothing of it until Find new trusses has read
            // the file, so the check above still finds no designed member.
            EXPECT_TRUE(WritePrivateProfileString("Dim", "State", "1", strMemberFile)) << (LPCTSTR)strMemberFile;
        });
        s.ChooseMenu("File>Import>Find new trusses");
        s.WaitUntil([] { return c::pFirstInfillSection()->bHasDesignedMember(); }, "the member counts as designed");

        s.Step("Right-click the fifth truss, Dissolve infill sections: Cancel to the question lets the truss go");
        INT_PTR nMembers = 0;
        // Kept for two comparisons: after Cancel the section must hold the same number of members,
        // and after the dissolving is undone it must hold that number again.
        s.OnUi([&] { nMembers = c::pFirstInfillSection()->m_arMembers.GetSize(); });
        s.Click(hPlan, ptProfile, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Dissolve infill sections");
        EXPECT_EQ(s.WaitForMessageBox(), CString("This deletion cannot be undone.\nDelete these files?"));
        s.AnswerMessageBox(IDCANCEL);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        // Cancel must leave all three as they were: the members, their designed state and the
        // design file on disk.
        s.OnUi([&] {
            EXPECT_EQ(c::pFirstInfillSection()->m_arMembers.GetSize(), nMembers);
            EXPECT_TRUE(c::pFirstInfillSection()->bHasDesignedMember());
            EXPECT_TRUE(c::bFileExists(strMemberFile));
        });

        s.Step("Dissolve infill sections again, OK: the designed member and its design file go, the section is laid "
               "out anew; Undo gives the designed members back");
        s.Click(hPlan, ptProfile, KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Dissolve infill sections");
        s.WaitForMessageBox("This deletion cannot be undone.");
        s.AnswerMessageBox(IDOK);
        // The file's deletion and the new layout are waited for separately, so the test does not
        // depend on which of them is finished first.
        s.WaitUntil([&] { return !c::bFileExists(strMemberFile); }, "the member's design file is deleted");
        s.WaitUntil(
            [] {
                // A section with members is not enough here, because the old one had them too.
                // What tells the new layout apart is that none of its members counts as designed.
                CRInfillSection* pSection = c::pFirstInfillSection();
                return pSection != nullptr && pSection->m_arMembers.GetSize() > 0 && !pSection->bHasDesignedMember();
            },
            "the section holds new members, none designed");
        s.Screenshot("infill-dissolved");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return c::pFirstInfillSection()->bHasDesignedMember(); }, "the dissolving is one undo step");
        // The members are recognised by their number and by the mark of the first one. The design
        // file is not looked for: the question said that its deletion cannot be undone.
        s.OnUi([&] {
            EXPECT_EQ(c::pFirstInfillSection()->m_arMembers.GetSize(), nMembers);
            EXPECT_EQ(c::pFirstInfillSection()->m_arMembers.pGetTruss(0)->m_strMark, strMemberMark);
        });
        vExitDiscardingChanges(s);
    });
}

namespace constructionscenario
{

// These ask on the program's thread (inside OnUi or WaitUntil).

INT_PTR nManualCutsAtX(double x)
{
    // Three outcomes: -1 when no truss stands there, 0 when the truss has no auxiliary data or
    // holds no cut, otherwise the number of cuts. Because of the -1, a wait for 0 cuts cannot pass
    // merely because the truss is missing.
    CRTruss* pTruss = pTrussStandingAtX(x);
    return pTruss == nullptr ? -1 : pTruss->m_pAux == nullptr ? 0 : pTruss->m_pAux->m_aManualCuts.GetSize();
}

double dPitchAlong(double y)
{
    // The surface is found by the y of its eaves line, so once the eaves have moved the old y no
    // longer leads to it. The -1 for no surface is far from the pitches of 30 to 45 degrees
    // compared below.
    CRRoofSurface* pSurface = pRoofSurfaceAlong(y);
    return pSurface != nullptr ? pSurface->m_dPlaneAngle : -1.0;
}
} // namespace constructionscenario

TEST(Construction, AChamferCutOnATrussAndTheSouthRoofPitchedToReachALevel)
{
    namespace c = constructionscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("ConstructionCuts", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(600) != nullptr; }, "the house is open");

        s.Step("Right-click the truss at 600, Manual chamfer cut, through 600,3000 at 45 degrees");
        s.Click(s.ActiveView(), ptPlanToView(s, 600, 1500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Manual chamfer cut");
        // The point is typed once the command is running. Earlier, the input bar would not yet
        // belong to the chamfer cut.
        s.WaitUntil([] { return nActiveCommand() == 33106; }, "the chamfer cut runs");
        vTypeIntoCommandToolbar(s, "600,3000");
        s.WaitUntil([] { return bPromptIs("Specify angle"); }, "the angle of the cut is asked for");
        vTypeIntoCommandToolbar(s, "45");
        s.WaitUntil([] { return c::nManualCutsAtX(600) == 1 && bPromptIs("Specify point"); },
                    "the truss keeps the cut and the next cut is asked for");
        s.OnUi([] {
            // Reading m_pAux without a null check is allowed here: the wait above counted one cut,
            // and nManualCutsAtX counts one only when the auxiliary data exists.
            const CRCutData& cut = pTrussStandingAtX(600)->m_pAux->m_aManualCuts[0];
            // The sign of the angle says to which side the cut leans. Either side is accepted.
            EXPECT_NEAR(std::fabs(cut.m_dAngle), 45.0, 0.01) << "the cut leans 45 degrees off the truss";
        });
        s.Screenshot("chamfer-cut");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33106; }, "Escape at the point ends the cuts");

        s.Step("Right-click the cut truss, Remove manual chamfer cut on plan.; Undo gives the cut back");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        // The cut took the truss's end below 3000 away.
        s.Click(s.ActiveView(), ptPlanToView(s, 600, 4500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Remove manual chamfer cut on plan.");
        s.WaitUntil([] { return c::nManualCutsAtX(600) == 0; }, "the truss has no manual cut left");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return c::nManualCutsAtX(600) == 1; }, "the removal is one undo step");
        // The first Undo took back the removal, and this one takes back the cut itself. The truss
        // is whole again for the steps that follow.
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return c::nManualCutsAtX(600) == 0; }, "Undo takes the cut back");

        s.Step("Pick the truss at 600: its design's members all lie in its plane, so the Object menu offers no "
               "Toggle chord side");
        s.PressKey(VK_ESCAPE);
        s.Click(s.ActiveView(), ptPlanToView(s, 600, 4500));
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss is picked");
        // These checks give the reason for the missing menu item: the truss does have a design
        // file and chords, but none of them lies to one side. Without them, a truss with no design
        // at all would pass too.
        s.OnUi([] {
            CRTruss* pTruss = pTrussStandingAtX(600);
            EXPECT_TRUE(pTruss->bHasDesignFile());
            EXPECT_GT(pTruss->m_aChords.GetSize(), 0);
            EXPECT_FALSE(pTruss->bHasSidedChords());
        });
        EXPECT_EQ(s.MenuItemState("Object>Toggle chord side"), CKvScenario::ITEM_ABSENT);

        s.Step("Right-click the south eaves, Match height: 2000 above the eaves, 2000 into the roof");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        double dEaves = 0.0;
        s.OnUi([&] {
            CRRoofSurface* pSurface = pRoofSurfaceAlong(-500);
            ASSERT_NE(pSurface, nullptr);
            dEaves = pSurface->dGetBaseHeight(0);
        });
        // The trusses stand at multiples of 600, so x = 5100 falls between two of them and the
        // click on y = -500 meets the eaves line.
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Match height");
        s.WaitUntil([] { return nActiveCommand() == 32997; }, "the match command runs");
        // The point lies 2000 inside the eaves: from y = -500 to y = 1500.
        vTypeIntoCommandToolbar(s, "5100,1500");
        s.WaitUntil([] { return bPromptIs("Specify z-level"); }, "the level is asked for");
        CString strLevel;
        // A rise of 2000 over a run of 2000 gives atan(1) = 45 degrees. The level is typed in
        // whole millimetres, and half a millimetre over that run turns the pitch by less than 0.01
        // degrees, well within the 0.05 allowed below.
        strLevel.Format("%.0f", dEaves + 2000.0);
        vTypeIntoCommandToolbar(s, strLevel);
        s.WaitUntil([] { return std::fabs(c::dPitchAlong(-500) - 45.0) < 0.05; },
                    "the south roof rises 2000 over 2000: 45 degrees");
        s.Screenshot("match-height");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return std::fabs(c::dPitchAlong(-500) - 30.0) < 0.01; }, "Undo gives the 30 degrees back");

        s.Step("Right-click the south eaves, Properties: the roof surface's sheet; pitch 35");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Properties");
        HWND hSheet = s.WaitForDialog(c::DLG_ROOF_SURFACE_SHEET);
        EXPECT_NEAR(std::atof(s.GetControlText(hSheet, c::IDC_SURFACE_PITCH)), 30.0, 0.01) << "the sheet shows its pitch";
        c::vRetype(s, hSheet, c::IDC_SURFACE_PITCH, "35");

        s.Step("Fx beside From: the eaves height from a level 1000 away, 2000 high; OK puts it into From");
        s.ClickControl(hSheet, c::IDC_SURFACE_FROM_FX);
        HWND hHeight = s.WaitForDialog(c::DLG_ROOF_HEIGHT_ABS);
        // The calculator takes the 35 just typed into the sheet, although the sheet has not been
        // confirmed and the surface itself is still at 30.
        EXPECT_NEAR(std::atof(s.GetControlText(hHeight, c::IDC_HEIGHT_SLOPE)), 35.0, 0.01) << "the sheet's pitch";
        c::vRetype(s, hHeight, c::IDC_HEIGHT_HEEL, "0");
        c::vRetype(s, hHeight, c::IDC_HEIGHT_DISTANCE, "1000");
        c::vRetype(s, hHeight, c::IDC_HEIGHT_LEVEL, "2000");
        // The level drops by tan 35 x 1000 = 700.2 on the way out to the eaves, so 2000 becomes
        // about 1299.8. The heel was set to 0 above so that it adds nothing to this.
        const double dExpected = 2000.0 - std::tan(35.0 * M_PI / 180.0) * 1000.0;
        EXPECT_NEAR(std::atof(s.GetControlText(hHeight, c::IDC_HEIGHT_RESULT)), dExpected, 0.01)
            << "the level falls by the slope over the distance";
        s.ClickControl(hHeight, IDOK);
        s.WaitForDialogGone(c::DLG_ROOF_HEIGHT_ABS);
        // OK in the calculator fills the From field and nothing more. The roof changes when the
        // sheet itself is confirmed.
        EXPECT_NEAR(std::atof(s.GetControlText(hSheet, c::IDC_SURFACE_FROM)), dExpected, 0.01);
        s.Screenshot("roof-surface-sheet");
        s.Step("OK: the south roof is pitched at 35 degrees from its new eaves height");
        s.ClickControl(hSheet, IDOK);
        s.WaitForDialogGone(c::DLG_ROOF_SURFACE_SHEET);
        s.WaitUntil([] { return std::fabs(c::dPitchAlong(-500) - 35.0) < 0.01; }, "the south roof is pitched at 35 degrees");
        s.OnUi([&] { EXPECT_NEAR(pRoofSurfaceAlong(-500)->dGetBaseHeight(0), dExpected, 0.01) << "its eaves height"; });

        s.Step("Right-click the south eaves, Match roof planes > End Height, the north eaves, Enter: the north eaves "
               "at the south's height, its pitch kept; Undo");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        double dNorthEaves = 0.0;
        s.OnUi([&] { dNorthEaves = pRoofSurfaceAlong(6500)->dGetBaseHeight(0); });
        // If both eaves already stood at the same height, the wait for the matched height below
        // would pass without the command having done anything.
        ASSERT_GT(std::fabs(dNorthEaves - dExpected), 1.0) << "the north eaves stand at another height";
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Match roof planes>End Height");
        // Match roof planes runs under the same command number for End Height here and for Pitch
        // further down, so the number does not tell which was chosen. The height or pitch checked
        // afterwards does.
        s.WaitUntil([] { return nActiveCommand() == 33297 && bPromptIs("Select roof planes to match"); },
                    "roof planes to match are asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, 6500));
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the north roof surface is chosen");
        s.PressKey(VK_RETURN);
        // The command's end is part of the condition, so that the Undo below meets a finished
        // command and not one still waiting for roof planes.
        s.WaitUntil([&] { return std::fabs(pRoofSurfaceAlong(6500)->dGetBaseHeight(0) - dExpected) < 0.01 &&
                                 nActiveCommand() != 33297; },
                    "the north eaves take the south eaves' height");
        // The south roof is at 35 degrees by now. A match that carried over more than the height
        // would show up here.
        s.OnUi([] { EXPECT_NEAR(c::dPitchAlong(6500), 30.0, 0.01) << "the north roof keeps its pitch"; });
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([&] { return std::fabs(pRoofSurfaceAlong(6500)->dGetBaseHeight(0) - dNorthEaves) < 0.01; },
                    "Undo gives the north eaves their height back");
        // The second step back undoes the sheet. Pitch and eaves height were confirmed together
        // there and count as one step.
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return std::fabs(c::dPitchAlong(-500) - 30.0) < 0.01; }, "one Undo gives the 30 degrees back");

        s.Step("Right-click the south eaves, Z-level to wall, the south wall: pitch 40 in the calculator, OK");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Z-level to wall");
        s.WaitUntil([] { return nActiveCommand() == 33291 && bPromptIs("Specify point"); }, "a point at the wall is asked for");
        // The typed point lies on the south wall at y = 0, 500 inside the eaves line at -500.
        vTypeIntoCommandToolbar(s, "5100,0");
        HWND hToWall = s.WaitForDialog(c::DLG_ROOF_TO_WALL);
        // The 30 also shows that the undone 35 has left nothing behind in the surface.
        EXPECT_NEAR(std::atof(s.GetControlText(hToWall, c::IDC_TO_WALL_PITCH)), 30.0, 0.01) << "the surface's pitch";
        c::vRetype(s, hToWall, c::IDC_TO_WALL_PITCH, "40");
        s.Screenshot("z-level-to-wall");
        s.ClickControl(hToWall, IDOK);
        s.WaitForDialogGone(c::DLG_ROOF_TO_WALL);
        s.WaitUntil([] { return std::fabs(c::dPitchAlong(-500) - 40.0) < 0.01 && nActiveCommand() != 33291; },
                    "the south roof is pitched at 40 degrees and the command has ended");

        s.Step("Right-click the south eaves, Match roof planes > Pitch, the north eaves, Enter: the north roof at 40");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Match roof planes>Pitch");
        s.WaitUntil([] { return nActiveCommand() == 33297 && bPromptIs("Select roof planes to match"); },
                    "roof planes to match are asked for");
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, 6500));
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the north roof surface is chosen");
        s.PressKey(VK_RETURN);
        s.WaitUntil([] { return std::fabs(c::dPitchAlong(6500) - 40.0) < 0.01 && nActiveCommand() != 33297; },
                    "the north roof takes the south roof's pitch");
        // The steps are taken back in reverse order: first the north roof's matched pitch, then
        // the 40 degrees that the calculator gave the south roof.
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return std::fabs(c::dPitchAlong(6500) - 30.0) < 0.01; }, "Undo gives the north roof its 30 back");
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return std::fabs(c::dPitchAlong(-500) - 30.0) < 0.01; }, "and the south roof its 30");

        s.Step("Right-click the south eaves, Overhang...: 300, OK: the eaves come in to 300 from the wall");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        double dOld = 0.0;
        s.OnUi([&] { dOld = pRoofSurfaceAlong(-500)->dGetOverhang(pGetActiveDoc()); });
        // The eaves must have a visible way to go. If the overhang were 300 already, the new eaves
        // line would fall on the old one and the wait below would prove nothing.
        ASSERT_GT(dOld, 300.5) << "the sample's eaves stand out further than 300";
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Overhang...");
        HWND hOverhang = s.WaitForDialog(c::DLG_OVERHANG);
        EXPECT_NEAR(std::atof(s.GetControlText(hOverhang, c::IDC_OVERHANG)), dOld, 0.01) << "the surface's overhang";
        c::vRetype(s, hOverhang, c::IDC_OVERHANG, "300");
        s.Screenshot("roof-overhang");
        s.ClickControl(hOverhang, IDOK);
        s.WaitForDialogGone(c::DLG_OVERHANG);
        // The eaves line moves inwards, towards larger y, by what the overhang loses. An overhang
        // of 500 cut to 300 would put it at -500 + 500 - 300 = -300.
        const double yEaves = -500.0 + dOld - 300.0;
        // Finding a surface along the new y is the proof of the move, since surfaces are looked up
        // by their eaves line.
        s.WaitUntil([&] { return pRoofSurfaceAlong(yEaves) != nullptr; }, "the eaves line moved towards the wall");
        s.OnUi([&] {
            CRRoofSurface* pSurface = pRoofSurfaceAlong(yEaves);
            EXPECT_NEAR(pSurface->dGetOverhang(pGetActiveDoc()), 300.0, 0.01);
            EXPECT_NEAR(pSurface->m_dPlaneAngle, 30.0, 0.01) << "the pitch stays";
        });
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return pRoofSurfaceAlong(-500) != nullptr; }, "Undo gives the eaves back");

        s.Step("Right-click the south eaves, Calculate overhang.: cantilever 100 with the depth offered, OK");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        double dDepth = 0.0, dCantilever = 0.0;
        s.OnUi([&] {
            // The cantilever depends on the chord depth, so the project's own depth is read first
            // and passed along. The dialog has to offer the same pair of values.
            dDepth = double(pGetActiveDoc()->pGetDimensions()->nGetDim(0));
            dCantilever = pRoofSurfaceAlong(-500)->dGetOverhangForHeight(pGetActiveDoc(), dDepth);
        });
        ASSERT_GT(std::fabs(dCantilever - 100.0), 1.0) << "the sample's cantilever is not 100 already";
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Calculate overhang.");
        HWND hCant = s.WaitForDialog(c::DLG_CALCULATE_OVERHANG);
        EXPECT_NEAR(std::atof(s.GetControlText(hCant, c::IDC_CANTILEVER)), dCantilever, 0.01) << "the surface's cantilever";
        EXPECT_NEAR(std::atof(s.GetControlText(hCant, c::IDC_TOP_CHORD_DEPTH)), dDepth, 0.01) << "the project's depth";
        c::vRetype(s, hCant, c::IDC_CANTILEVER, "100");
        s.Screenshot("calculate-overhang");
        s.ClickControl(hCant, IDOK);
        s.WaitForDialogGone(c::DLG_CALCULATE_OVERHANG);
        // Works in both directions: a cantilever of 450 brings the line in by 350 to -150, while
        // one of 30 would push it out by 70 to -570.
        const double yCantilevered = -500.0 + (dCantilever - 100.0);
        s.WaitUntil([&] { return pRoofSurfaceAlong(yCantilevered) != nullptr; }, "the eaves line moved by the difference");
        s.OnUi([&] {
            CRRoofSurface* pSurface = pRoofSurfaceAlong(yCantilevered);
            // Measured with the same depth as before. Another depth would give another cantilever
            // for the same eaves line.
            EXPECT_NEAR(pSurface->dGetOverhangForHeight(pGetActiveDoc(), dDepth), 100.0, 0.01);
            EXPECT_NEAR(pSurface->m_dPlaneAngle, 30.0, 0.01) << "the pitch stays";
        });
        s.ChooseMenu("Edit>Undo");
        s.WaitUntil([] { return pRoofSurfaceAlong(-500) != nullptr; }, "Undo gives the eaves back");

        s.Step("Calculate overhang. again with the cantilever field emptied: OK leaves the eaves where they are");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        s.Click(s.ActiveView(), ptPlanToView(s, 5100, -500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Calculate overhang.");
        hCant = s.WaitForDialog(c::DLG_CALCULATE_OVERHANG);
        s.ClickControl(hCant, c::IDC_CANTILEVER);
        s.PressKey(VK_HOME);
        s.PressKey(VK_END, KV_MOD_SHIFT);
        // vRetype is of no use for emptying the field, because typing nothing would leave the
        // marked text standing. Delete removes it.
        s.PressKey(VK_DELETE);
        EXPECT_EQ(s.GetControlText(hCant, c::IDC_CANTILEVER), CString(""));
        s.ClickControl(hCant, IDOK);
        s.WaitForDialogGone(c::DLG_CALCULATE_OVERHANG);
        // With the eaves expected to stay, no change in the roof can be waited for. The emptied
        // selection is the sign that the command has finished.
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "the command is done");
        // Both the line and the cantilever are compared with the values from before, so an empty
        // field read as 0 would be noticed.
        s.OnUi([&] {
            ASSERT_NE(pRoofSurfaceAlong(-500), nullptr) << "the eaves stay";
            EXPECT_NEAR(pRoofSurfaceAlong(-500)->dGetOverhangForHeight(pGetActiveDoc(), dDepth), dCantilever, 0.01);
        });
        vExitDiscardingChanges(s);
    });
}

namespace constructionscenario
{
// The file the next section view goes to, as the program picks it (asked on
// the program's thread).
CString strNextSectionFile() { return kvsectionview::strUniqueTempName() + ".dxf"; }

// An empty path counts as no file, so a name that was never filled in cannot satisfy a wait.
bool bFileThere(const CString& str) { return !str.IsEmpty() && GetFileAttributes(str) != INVALID_FILE_ATTRIBUTES; }

INT_PTR nSectionLines() { return pGetActiveDoc()->pGetRoofSectionAr()->GetSize(); }
} // namespace constructionscenario

TEST(Construction, ASectionLineAcrossTheTrussesWritesItsViewAndGenerateSectionWritesItAgainForOthers)
{
    namespace c = constructionscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("ConstructionSection", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(600) != nullptr; }, "the house is open");

        s.Step("Draw > Draw section line from -1000,3000 to 11000,3000; the trusses at 600 and 1200 clicked; Enter");
        s.ChooseMenu("Draw>Draw section line");
        s.WaitUntil([] { return nActiveCommand() == 33116 && bPromptIs("Specify point"); }, "the start is asked for");
        // The line starts and ends outside the house. That leaves a stretch at its west end with
        // nothing else on it, where it is right-clicked later.
        vTypeIntoCommandToolbar(s, "-1000,3000");
        s.WaitUntil([] { return bPromptIs("To point"); }, "the end is asked for");
        vTypeIntoCommandToolbar(s, "11000,3000");
        s.WaitUntil([] { return bPromptIs("Select trusses"); }, "the trusses of the section are asked for");
        const HWND hPlan = s.ActiveView();
        // The clicks add up: the second truss joins the first in the selection, which has to reach
        // two before Enter closes the choice.
        for (double x : {600.0, 1200.0})
            s.Click(hPlan, ptPlanToView(s, x, 1500));
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 2; }, "two trusses are picked");
        CString strFirst;
        // The name has to be asked for before Enter. Once the view has been written, the same
        // question is about the view after it, and the wait below would look for the wrong file.
        s.OnUi([&] { strFirst = c::strNextSectionFile(); });
        s.PressKey(VK_RETURN);
        HWND hDlg = s.WaitForDialog(924);
        s.Screenshot("section-line-properties");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(924);
        s.WaitUntil([&] { return c::nSectionLines() == 1 && c::bFileThere(strFirst); },
                    "the section line is drawn and its view written");
        s.WaitUntil([] { return bPromptIs("Specify point"); }, "the next section line may start");
        s.Screenshot("section-line");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33116; }, "Escape ends the section lines");

        s.Step("Right-click the section line outside the house, Generate section; the truss at 1800; Enter");
        s.PressKey(VK_ESCAPE);
        // 100 inside the line's start at -1000 and still outside the house, so the click cannot
        // meet a truss instead.
        s.Click(hPlan, ptPlanToView(s, -900, 3000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Generate section");
        s.WaitUntil([] { return nActiveCommand() == 33195 && bPromptIs("Select trusses"); },
                    "the trusses for the section are asked for");
        // A truss that was not part of the first view, which shows that the line can be used again
        // for others.
        s.Click(hPlan, ptPlanToView(s, 1800, 1500));
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss is picked");
        CString strSecond;
        // Asked afresh, again before Enter, because the first name has been used up by the first
        // view.
        s.OnUi([&] { strSecond = c::strNextSectionFile(); });
        s.PressKey(VK_RETURN);
        // The file alone could appear while the command is still at work. The emptied selection
        // shows that it is ready for the next trusses, and the Escape below then finds nothing
        // picked and ends it.
        s.WaitUntil([&] { return c::bFileThere(strSecond) && pGetActiveDoc()->pGetSelection()->GetSize() == 0; },
                    "the view is written again and the picked trusses let go");
        EXPECT_EQ(nActiveCommand(), 33195U) << "the command stays for the next trusses";
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33195; }, "Escape with nothing picked ends it");
        vExitDiscardingChanges(s);
    });
}

TEST(Construction, ABraceDrawnFromOneTrussToAnotherAtTypedHeights)
{
    namespace c = constructionscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("ConstructionBracing", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(600) != nullptr; }, "the house is open");
        INT_PTR nBefore = 0;
        // The brace is counted against this number, so the test does not rely on the sample having
        // no braces.
        s.OnUi([&] { nBefore = pGetActiveDoc()->pGetBraceAr()->GetSize(); });

        s.Step("Truss > Draw bracing; the trusses of the house carry no design joints, so the points are taken "
               "freely (Calculator support): a click near the middle of the truss at 600, its height, one near the "
               "middle of the truss at 3000, its height; the brace's sheet: OK");
        s.ChooseMenu("Truss>Draw bracing");
        s.WaitUntil([] { return nActiveCommand() == 33029 && bPromptIs("Specify point 1"); }, "point 1 is asked for");
        // Switches off the snap to design joints. With it on, a click in this house would find no
        // joint and the command would stay at point 1.
        s.ClickToolbarButton(32981);
        const HWND hPlan = s.ActiveView();
        // Free points are snapped ones: each click lies in the pick box of a
        // truss's middle, where it crosses the ridge.
        s.Click(hPlan, ptPlanToView(s, 600, 2900));
        s.WaitUntil([] { return bPromptIs("Specify z-level"); }, "the height of point 1 is asked for");
        vTypeIntoCommandToolbar(s, "2400");
        s.WaitUntil([] { return bPromptIs("Specify point 2"); }, "point 2 is asked for");
        // On the way to point 2 the status bar shows the brace's angle and
        // its length; the pointer snaps to the truss at 3000 at the height of
        // point 1, a level brace straight across: 0 degrees.
        s.MoveMouse(hPlan, ptPlanToView(s, 2000, 2900));
        s.MoveMouse(hPlan, ptPlanToView(s, 3000, 2900));
        CString strShown;
        s.WaitUntil(
            [&] {
                auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
                // Without a main frame the text is empty, Find returns -1 and the wait simply goes
                // on.
                strShown = pMain != nullptr ? pMain->m_wndStatusBar.GetPaneText(3) : CString();
                // Greater than 0 and not merely found: something must stand in front of the unit.
                return strShown.Find(" mm") > 0;
            },
            "the angle and length of the brace are shown");
        double dAngle = -1.0, dLength = -1.0;
        // Both numbers must be read, hence the 2. The byte B0 is the degree sign in the program's
        // ANSI text, and the format has to follow the pane's text up to the second number.
        EXPECT_EQ(std::sscanf(strShown, "%lf\xb0, %lf mm", &dAngle, &dLength), 2) << strShown;
        // A level brace may be shown as 0 or as 180 degrees, depending on the direction it is
        // drawn in. The smaller of the angle and its supplement treats both alike: 179.6 becomes
        // 0.4.
        EXPECT_NEAR(std::min(dAngle, 180.0 - dAngle), 0.0, 1.0) << strShown;
        // From the truss at 600 to the one at 3000 is 2400. The margin of 60 leaves room for where
        // exactly the pointer snaps on each truss.
        EXPECT_NEAR(dLength, 2400.0, 60.0) << strShown;
        s.Click(hPlan, ptPlanToView(s, 3000, 2900));
        s.WaitUntil([] { return bPromptIs("Specify z-level"); }, "the height of point 2 is asked for");
        // Higher than point 1's 2400, so the finished brace rises by 600 even though the status
        // bar showed it level on the way.
        vTypeIntoCommandToolbar(s, "3000");
        HWND hDlg = s.WaitForDialog(468);
        s.Screenshot("brace-properties");
        s.ClickControl(hDlg, IDOK);
        s.WaitForDialogGone(468);
        s.WaitUntil([&] { return pGetActiveDoc()->pGetBraceAr()->GetSize() == nBefore + 1 && bPromptIs("Specify point 1"); },
                    "the brace is in the project and the next one may start");
        s.Screenshot("brace");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != 33029; }, "Escape at point 1 ends the bracing");
        vExitDiscardingChanges(s);
    });
}

namespace constructionscenario
{
enum : UINT
{
    ID_EDIT_LOAD_TRANSFER = 33110,
    DLG_TRUSS_SHEET = 256,
    // The truss settings sheet, known by its first page.
    DLG_TRUSS_SETTINGS = 266,
    TAB_STANDARD_LOAD = 4,
    CHECK_ACTIVE_LOAD_TRANSFER = 1398,
};
// The number under which the project's common settings keep the load transfer switch, as asked
// through nGetCommonInt.
constexpr int nLoadTransferSetting = 72;

// The member that runs along y, found again after the project was
// reopened.
CRTruss* pBeamAlongY(double y)
{
    // Both ends must lie within half a millimetre of y, which leaves out the house's trusses, as
    // they cross that line. Without a project the loop does not start and the answer is null, so a
    // wait can keep asking while a project is closed and opened again.
    CKapDoc* pDoc = pGetActiveDoc();
    for (INT_PTR i = 0; pDoc != nullptr && i < pDoc->pGetTrussAr()->GetSize(); ++i)
        if (CRTruss* p = pDoc->pGetTrussAr()->pGetTruss(i);
            std::fabs(p->m_Pnt[0].y - y) < 0.5 && std::fabs(p->m_Pnt[1].y - y) < 0.5)
            return p;
    return nullptr;
}

// Truss > Draw truss typed from 2700,2000 to 3300,2000, its sheet OK: the
// beam crosses the truss at 3000 and offers to trim it.
void vDrawBeamAcrossTheTrussAt3000(CKvScenario& s)
{
    s.ChooseMenu("Truss>Draw truss");
    s.WaitUntil([] { return bPromptIs("Specify point 1"); }, "the first point is asked");
    vTypeIntoCommandToolbar(s, "2700,2000");
    s.WaitUntil([] { return bPromptIs("Specify point 2"); }, "the second point is asked");
    // The beam reaches 300 to either side of the truss at 3000, which leaves places on it that can
    // be clicked without meeting the truss.
    vTypeIntoCommandToolbar(s, "3300,2000");
    HWND hSheet = s.WaitForDialog(DLG_TRUSS_SHEET);
    s.ClickControl(hSheet, IDOK);
    s.WaitForDialogGone(DLG_TRUSS_SHEET);
    // Returns with the command still asking which side to retain. The caller has to answer: one
    // test presses Escape and keeps the truss whole, the other clicks the side that stays.
    s.WaitUntil([] { return pBeamAlongY(2000) != nullptr && bPromptIs("Specify side to retain"); },
                "the beam is on the plan and offers to trim the truss it crosses");
}

// The carrier the truss's own manual entry for support 0 names; none
// (null) when the entry gives the load to no truss. False without an entry.
bool bManualCarrier(CRTruss* pSource, CRTruss*& pCarrier)
{
    // The answer comes in two parts. False means that the truss has no manual entry, and pCarrier
    // is then left untouched. True with a null pCarrier means that the user gave the load to no
    // truss. Callers have to look at both.
    CRTransferData entry;
    if (pSource == nullptr || !pSource->bGetTransferEntry(pSource, 0, entry))
        return false;
    pCarrier = entry.m_pObject;
    return true;
}
} // namespace constructionscenario

TEST(Construction, ATrussSupportHandedToABeamUnderItAndThenToNoTruss)
{
    namespace c = constructionscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("ConstructionLoadTransfer", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(3000) != nullptr; }, "the house is open");
        const CGPoint ptSupport(3000, 2000);

        s.Step("Settings > Settings truss..., its Standard load page: Active load transfer on; OK");
        s.ChooseMenu("Settings>Settings truss...");
        HWND hSettings = s.WaitForDialog(c::DLG_TRUSS_SETTINGS);
        vClickSheetTab(s, hSettings, c::TAB_STANDARD_LOAD);
        // A sheet's page may not have been created before it is first shown, so the tick box can
        // be missing at first. It is waited for until it is there and visible.
        s.WaitUntil([&] { CWnd* p = CWnd::FromHandle(hSettings)->GetDescendantWindow(c::CHECK_ACTIVE_LOAD_TRANSFER);
                          return p != nullptr && p->IsWindowVisible(); },
                    "the load page shows");
        s.ClickControl(hSettings, c::CHECK_ACTIVE_LOAD_TRANSFER);
        s.ClickControl(hSettings, IDOK);
        s.WaitForDialogGone(c::DLG_TRUSS_SETTINGS);
        // The click above only toggles the tick, so the stored setting is read back to make sure
        // that it ended up on.
        s.OnUi([] { EXPECT_NE(pGetActiveDoc()->nGetCommonInt(c::nLoadTransferSetting), 0) << "load transfer is on"; });

        s.Step("Truss > Draw truss: a beam under the truss at 3000, typed from 2700,2000 to 3300,2000; its sheet: OK; "
               "Escape keeps the truss it crosses whole, Escape again ends the command");
        c::vDrawBeamAcrossTheTrussAt3000(s);
        // The first Escape declines the trimming and leads back to point 1 of the next beam. It
        // takes a second one to end the command.
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return bPromptIs("Specify point 1"); }, "Escape leaves the truss whole");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return bPromptIs("Select"); }, "selecting is back");

        s.Step("Pick the beam: without a design file the Object menu offers no Toggle chord side");
        // On the beam, 200 beside the truss at 3000, so the click does not pick the truss.
        s.Click(s.ActiveView(), ptPlanToView(s, 2800, ptSupport.y));
        // The selected object itself is compared with the beam: one selected object could also be
        // the truss nearby.
        s.WaitUntil([&] { CRSelAr* p = pGetActiveDoc()->pGetSelection();
                          return p->GetSize() == 1 && p->pGetObject(0) == c::pBeamAlongY(ptSupport.y); },
                    "the beam is picked");
        s.OnUi([&] { EXPECT_FALSE(c::pBeamAlongY(ptSupport.y)->bHasDesignFile()); });
        EXPECT_EQ(s.MenuItemState("Object>Toggle chord side"), CKvScenario::ITEM_ABSENT);
        s.PressKey(VK_ESCAPE);

        s.Step("The design program's results: the truss at 3000 rests, 2000 along it, on a support that passes its "
               "load on; the project goes out as a package with them and comes back");
        vWriteOneSupportResult(s, 3000, ptSupport);
        const std::filesystem::path exported = pathScenarioOutputFolder("load-transfer") / "transfer-house.kqv";
        // Objects and windows of the closed project are gone after this. The truss and the beam
        // are looked up again by their positions, and the plan window is asked for anew before the
        // next click.
        vExportCloseAndReopen(s, exported);
        s.WaitUntil([&] { return pTrussStandingAtX(3000) != nullptr && c::pBeamAlongY(ptSupport.y) != nullptr; },
                    "the truss and the beam are back");

        s.Step("Truss > Edit load transfer in the project just opened: click the support, then the beam (asked to "
               "receive load transfer when it does not)");
        s.ChooseMenu("Truss>Edit load transfer");
        s.WaitUntil([] { return bPromptIs("Click on support"); }, "the support is asked for");
        const HWND hPlan = s.ActiveView();
        s.Click(hPlan, ptPlanToView(s, ptSupport.x, ptSupport.y));
        s.WaitUntil([] { return bPromptIs("Specify receiver"); }, "the receiver is asked for");
        s.Screenshot("support-picked");
        bool bReceives = false;
        // Has to be read before the click on the beam. It decides whether the program will ask its
        // question, and a yes to that question changes the value.
        s.OnUi([&] { bReceives = c::pBeamAlongY(ptSupport.y)->bGetActLTReceiver(); });
        s.Click(hPlan, ptPlanToView(s, 3200, ptSupport.y));
        if (!bReceives)
        {
            // Waited for only when the beam did not receive load transfer yet. Otherwise no
            // question is expected and waiting for one would fail the test.
            EXPECT_GE(s.WaitForMessageBox().Find("Receiving load transfer is turned off"), 0);
            s.AnswerMessageBox(IDYES);
        }
        s.WaitUntil([] { return bPromptIs("Click on support"); }, "the next support is asked for");
        s.OnUi([&] {
            CRTruss* pBeam = c::pBeamAlongY(ptSupport.y);
            CRTruss* pCarrier = nullptr;
            ASSERT_TRUE(c::bManualCarrier(pTrussStandingAtX(3000), pCarrier)) << "the truss keeps the user's choice";
            EXPECT_EQ(pCarrier, pBeam) << "the beam carries the support";
            EXPECT_TRUE(pBeam->bGetActLTReceiver()) << "the beam receives load transfer";
            EXPECT_TRUE(pGetActiveDoc()->IsModified());
        });

        s.Step("The same support again; Enter: its load goes to no truss");
        s.Click(hPlan, ptPlanToView(s, ptSupport.x, ptSupport.y));
        s.WaitUntil([] { return bPromptIs("Specify receiver"); }, "the receiver is asked for");
        // Enter without a receiver stands for no truss at all, and the program announces this in a
        // message that has to be answered.
        s.PressKey(VK_RETURN);
        EXPECT_GE(s.WaitForMessageBox().Find("will not be transferred to any truss"), 0);
        s.AnswerMessageBox(IDOK);
        s.WaitUntil([] { return bPromptIs("Click on support"); }, "the next support is asked for");
        s.OnUi([&] {
            // Filled with some truss on purpose: the null found below must then come from the
            // entry and cannot be a leftover starting value.
            CRTruss* pCarrier = pTrussStandingAtX(3000);
            ASSERT_TRUE(c::bManualCarrier(pTrussStandingAtX(3000), pCarrier));
            EXPECT_EQ(pCarrier, nullptr) << "no truss carries the support now";
        });

        s.Step("Escape at the support ends the command");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return nActiveCommand() != c::ID_EDIT_LOAD_TRANSFER; }, "the command has ended");

        s.Step("Right-click the truss, Resets overridden load transfer from the trusses.: the choice has gone; "
               "picked again, the Object menu offers no reset; Undo gives the choice back");
        CRTruss* pCarrier = nullptr;
        s.Click(hPlan, ptPlanToView(s, 3000, 4500), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Resets overridden load transfer from the trusses.");
        // False means that the entry itself is gone. An entry giving the load to no truss would
        // still answer true.
        s.WaitUntil([&] { return !c::bManualCarrier(pTrussStandingAtX(3000), pCarrier); },
                    "the truss keeps no manual transfer");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "nothing is selected");
        s.Click(hPlan, ptPlanToView(s, 3000, 4500));
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 1; }, "the truss is picked");
        EXPECT_EQ(s.MenuItemState("Object>Resets overridden load transfer from the trusses."), CKvScenario::ITEM_ABSENT);
        s.ChooseMenu("Edit>Undo");
        // Both parts count: the entry is back, and it is the later choice of no truss, not the
        // earlier one of the beam.
        s.WaitUntil([&] { return c::bManualCarrier(pTrussStandingAtX(3000), pCarrier) && pCarrier == nullptr; },
                    "the support goes to no truss again");
        vExitDiscardingChanges(s);
    });
}

namespace constructionscenario
{
enum : UINT
{
    // "Autotrim Connected Member?", asked for each member linked to the picked ones.
    DLG_AUTOFIT_CONNECTED = 3240,
    // How a trimmed truss is marked.
    DLG_ADJUST_TRUSSES = 528,
};

// Whether the object is a truss one of whose ends is linked to the carrier.
bool bHangsOn(CObject* pObject, CRTruss* pCarrier)
{
    // An object that is no truss turns into null here and the loop is not entered, so the answer
    // is false. The null check on the carrier keeps an end without an object from matching a
    // missing carrier. End state 1 is the one in which the end is linked to the object asked for.
    auto* p = dynamic_cast<CRTruss*>(pObject);
    for (short e = 0; p != nullptr && pCarrier != nullptr && e < 2; ++e)
        if (p->nGetEndState(e) == 1 && p->pGetEndObject(e) == pCarrier)
            return true;
    return false;
}
} // namespace constructionscenario

TEST(Construction, ATrussTrimmedByABeamIsOfferedForAutofitWhenTheBeamsConnectedMembersAreFittedInFloorMode)
{
    namespace c = constructionscenario;
    const std::filesystem::path sample = pathSamplePackage("gable.kqv");
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "the build has not made the sample houses";
    vRunScenario("ConstructionAutofit", {"-nologo", strProgramPath(sample)}, [](CKvScenario& s) {
        vPassStartDialogs(s);
        s.WaitUntil([] { return pGetActiveDoc() != nullptr && pTrussStandingAtX(3000) != nullptr; }, "the house is open");

        s.Step("Truss > Draw truss: a beam across the truss at 3000; its sheet: OK; the truss's north side retained "
               "with a mark of its own");
        c::vDrawBeamAcrossTheTrussAt3000(s);
        CRTruss* pBeam = nullptr;
        // The pointer may be kept for the rest of the trimming because this test does not close
        // and reopen the project.
        s.OnUi([&] { pBeam = c::pBeamAlongY(2000); });
        ASSERT_NE(pBeam, nullptr);
        // The beam lies at y = 2000, so a click at 4000 on the truss chooses its northern part as
        // the one to keep.
        s.Click(s.ActiveView(), ptPlanToView(s, 3000, 4000));
        HWND hAdjust = s.WaitForDialog(c::DLG_ADJUST_TRUSSES);
        s.ClickControl(hAdjust, IDOK);
        s.WaitForDialogGone(c::DLG_ADJUST_TRUSSES);
        // The truss is looked up again at each poll instead of being remembered, so it does not
        // matter whether the trimming changes the truss or puts another in its place.
        s.WaitUntil([&] { return c::bHangsOn(pTrussStandingAtX(3000), pBeam); }, "the truss is trimmed and hangs on the beam");
        s.PressKey(VK_ESCAPE);
        s.WaitUntil([] { return bPromptIs("Select"); }, "selecting is back");

        s.Step("Settings > Floor, Object > Select all; right-click the beam, Truss > Autofit connected members: a "
               "member hung on a truss is offered; Cancel");
        s.ChooseMenu("Settings>Floor");
        s.WaitUntil([] { return pGetActiveDoc()->bIsFloorMode(); }, "the project is in floor mode");
        // The object menu has the truss submenu for a selection of several kinds.
        s.ChooseMenu("Object>Select all");
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() > 2; }, "everything is picked");
        // x = 2800 meets the beam beside the trimmed truss.
        s.Click(s.ActiveView(), ptPlanToView(s, 2800, 2000), KV_BUTTON_RIGHT);
        s.ChoosePopupItem("Truss>Autofit connected members");
        HWND hQuery = s.WaitForDialog(c::DLG_AUTOFIT_CONNECTED);
        // While the question is open, the selection holds the one member it is about and no longer
        // everything that was picked.
        s.OnUi([&] {
            CObArray* pSelection = pGetActiveDoc()->pGetSelection();
            ASSERT_EQ(pSelection->GetSize(), 1) << "one member at a time";
            auto* pShown = dynamic_cast<CRTruss*>(pSelection->GetAt(0));
            ASSERT_NE(pShown, nullptr);
            // Which member comes first is left open. Each end's own object is passed as the
            // carrier, so the check passes when at least one end is really linked to a truss; an
            // end without one gives null and counts as not hanging.
            EXPECT_TRUE(c::bHangsOn(pShown, dynamic_cast<CRTruss*>(pShown->pGetEndObject(0))) ||
                        c::bHangsOn(pShown, dynamic_cast<CRTruss*>(pShown->pGetEndObject(1))))
                << "the member shown hangs on a truss";
        });
        s.Screenshot("autofit-connected-question");
        s.ClickControl(hQuery, IDCANCEL);
        s.WaitForDialogGone(c::DLG_AUTOFIT_CONNECTED);
        s.WaitUntil([] { return pGetActiveDoc()->pGetSelection()->GetSize() == 0; }, "Cancel lets the members go");
        vExitDiscardingChanges(s);
    });
}
