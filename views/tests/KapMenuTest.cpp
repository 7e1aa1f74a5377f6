// The plan view's object menu: which commands it offers for the selection,
// the truss submenu and the per-kind submenus of mixed selections.
#include <gtest/gtest.h>

#include "bracing/RBrace.h"
#include "core/RSelAr.h"
#include "drawing/RGroupmark.h"
#include "drawing/RHelpLine.h"
#include "drawing/RLine.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "loads/RTimeCase.h"
#include "loads/RTimeCaseAr.h"
#include "platform/afx/ui/AfxMenu.h"
#include "platform/bcmenu/BCMenu.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/tests/KvHostLooks.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/RBasicTruss.h"
#include "views/KapMenu.h"
#include "views/R3DViewPort.h"
#include "views/RContextMenus.h"
#include "views/RModelViewPort.h"
#include "views/tests/MenuShapeSupport.h"
#include "views/tests/PlanViewTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs menus against the document and main frame of PlanViewTest without a user: a test puts
// objects into the document's selection, an answer given to CKvMenuDriver stands in for the click,
// and the popup is compared as the text strShape makes of it. The lines and trusses are members,
// so they outlive the test body and may stay selected until TearDown.
class ObjectMenu : public PlanViewTest
{
protected:
    void SetUp() override
    {
        PlanViewTest::SetUp();
        vUseResourceLibrary();
        // An answer left waiting by an earlier test would otherwise be given to the first popup of
        // this one.
        CKvMenuDriver::Reset();
    }
    void TearDown() override
    {
        // The selection holds bare pointers, often to objects local to the test body, which are
        // gone by now. It is replaced before the base class takes the document down, so that
        // nothing there meets them.
        m_pDoc->vSetSelection(new CRSelAr);
        m_pMain->m_nSelectMode = 0;
        CKvMenuDriver::Reset();
        PlanViewTest::TearDown();
    }
    void vSelect(std::initializer_list<CRObject*> objects)
    {
        // The array is made with new and handed to the document, and no test deletes it. The
        // objects in it stay with the test, which has to keep them alive as long as they are
        // selected.
        auto* pSel = new CRSelAr;
        for (CRObject* p : objects)
            pSel->Add(p);
        m_pDoc->vSetSelection(pSel);
    }
    // The shown popup; empty when none was shown.
    std::string strShown(CKapMenu& menu, bool bTexts = false)
    {
        std::string str;
        bool bShown = false;
        // The answer is set before tracking, because nTrack shows the popup and comes back only
        // when it is answered. The popup is read inside the callback, while it is up, and the 0
        // returned there means that nothing was chosen.
        CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
            bShown = true;
            // Which items the frame's handlers enable is not this menu's say.
            str = strShape(pPopup, bTexts);
            str.erase(std::remove(str.begin(), str.end(), '!'), str.end());
            return UINT(0);
        });
        menu.nTrack(m_pMain, TPM_RETURNCMD);
        // If no popup came, the answer is still waiting and still refers to the locals of this
        // call, so it has to be dropped before returning.
        if (!bShown)
            CKvMenuDriver::Reset();
        return str;
    }
    // Copies the list that tracking leaves in the main frame, one entry for each item of the menu,
    // separators included. It is meaningful only after strShown or nTrack has run.
    std::vector<UINT> aCommands() const
    {
        std::vector<UINT> a;
        for (INT_PTR i = 0; i < m_pMain->m_aMenuCommands.GetSize(); ++i)
            a.push_back(m_pMain->m_aMenuCommands.GetAt(i));
        return a;
    }
    static bool bHasStraySeparator(const std::string& s)
    {
        // A separator is the token 0 in a shape, so the four tests catch one at the start ("0
        // 32816"), at the end ("32816 0"), two in a row ("1 0 0 2") and one alone. The spaces keep
        // an id that ends in 0, such as 32990, from counting. Pass a shape without texts: with
        // texts a separator reads "0()" and would not be found.
        return s.rfind("0 ", 0) == 0 || (s.size() >= 2 && s.compare(s.size() - 2, 2, " 0") == 0) ||
               s.find(" 0 0 ") != std::string::npos || s == "0";
    }
    CRLine m_line1, m_line2;
    CRTruss m_truss1, m_truss2;
};

TEST_F(ObjectMenu, AViewWithoutTheIslandFocusTakesTheObjectMenuAndTheListItsOwn)
{
    CKapMenu menu;
    // The source menu is the resource the items are taken from. It can be changed on the object
    // before tracking, as the print menu test does with 288.
    EXPECT_EQ(menu.nSourceMenu, 338);
    EXPECT_EQ(menu.nTrussMenu, 290);
    EXPECT_EQ(menu.m_nMenuId, 0);
    CRListMenu list;
    EXPECT_EQ(list.nSourceMenu, 3108);
}

// A ready menu tracked for its result shows its first popup, returns the
// choice and is the main frame's current popup meanwhile; a menu without a
// popup shows nothing.
TEST_F(ObjectMenu, AReadyMenuTrackedForItsResultReturnsTheChoice)
{
    // nTrackMenuResult is not given a frame, so m_pMain is made the application's main window; the
    // tracked menu can then be followed on it.
    AfxGetApp()->m_pMainWnd = m_pMain;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(289));
    bool bCurrentWhileShown = false;
    std::string strShown;
    CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
        // Has to be read inside the callback: the pointer is set only while the popup is up and is
        // null again once the call returns.
        bCurrentWhileShown = m_pMain->m_pTrackedMenu == &menu;
        // Eight characters are just "32817 0 ", the first command and the separator after it, so
        // the kinds that follow in the resource may change without touching this test.
        strShown = strShape(pPopup, false).substr(0, 8);
        return UINT(32817);
    });
    EXPECT_EQ(nTrackMenuResult(menu, 10, 20, TPM_LEFTALIGN), 32817);
    EXPECT_TRUE(bCurrentWhileShown);
    EXPECT_EQ(strShown, "32817 0 ") << "the first popup: All, a separator, the kinds";
    EXPECT_EQ(m_pMain->m_pTrackedMenu, nullptr);
    CMenu empty;
    ASSERT_TRUE(empty.CreateMenu());
    EXPECT_EQ(nTrackMenuResult(empty, 10, 20, 0), 0);
}

TEST_F(ObjectMenu, MixedSelectionsOfferEachCommandAsASubmenuOfTheKinds)
{
    vSelect({&m_line1, &m_truss1, &m_line2});
    CKapMenu menu;
    const std::string s = strShown(menu, true);
    // The truss submenu comes first; an unmarked truss without a design
    // file can be made, by hand or by an automatic run, pasted onto and
    // fitted to its members.
    EXPECT_EQ(s.rfind("&Truss[32861(&New) 32989(&AutoNew\tF9) 33065(Auto&New+Design\tF10) 33171(&Paste) "
                      "33368(Autofit connected members)]",
                      0),
              0u)
        << s;
    const std::string strKinds = "[32817(&All) 33200(&Trusses) 33203(&Lines)]";
    for (const char* psz : {"&Properties", "&Delete\tDel", "Cu&t", "&Copy"})
        EXPECT_NE(s.find(psz + strKinds), std::string::npos) << psz << " in " << s;
    EXPECT_EQ(s.find("Export to DXF"), std::string::npos) << s;
    EXPECT_FALSE(bHasStraySeparator(strShown(menu)));

    // Each item's entry: 0 for the truss submenu and separators, the
    // command for a kind submenu.
    const std::vector<UINT> a = aCommands();
    ASSERT_EQ(a.size(), size_t(menu.GetMenuItemCount()));
    EXPECT_EQ(a[0], 0u);
    // A popup item has no command id that GetMenuItemID could return, so this list is where the
    // second item is known to stand for 32816, the command of Properties.
    EXPECT_EQ(a[1], 32816u);
}

// The select-by-type entries follow their command ids, which is not the
// order of the kinds (99 selects by 33295, 91 by 33299), and a kind that the
// selection holds twice or under another number of its group comes once.
TEST_F(ObjectMenu, TheSelectByTypeEntriesFollowTheirCommandIdsOncePerCommand)
{
    static const char* const kScript = R"(
menu 289
  popup "Type"
    item 32817 "&All"
    item 33197 "&Lines"
    item 33299 "Rich &Texts"
    item 33295 "Kind ninety-nine"
  end
end
)";
    char err[256] = {};
    HINSTANCE hScript = KvLoadResourceScript("typemenuorder", kScript, err, sizeof(err));
    ASSERT_NE(hScript, nullptr) << err;
    // The script's module becomes the source of menu resources only for the call under test. The
    // former handle has to be back before FreeLibrary, or the later loads would go to a module
    // that is no longer there.
    const HINSTANCE hBefore = AfxGetResourceHandle();
    AfxSetResourceHandle(hScript);
    CWordArray aTypes;
    // The numbers are out of order on purpose, and 91 comes twice. Five numbers end as three kind
    // entries behind All: 71 brings no entry of its own, and the second 91 adds nothing.
    for (WORD n : {91, 99, 71, 1, 91})
        aTypes.Add(n);
    BCMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    CKapMenu menu;
    menu.vAddTypeMenu(aTypes, popup);
    std::vector<UINT> ids;
    for (int i = 0; i < int(popup.GetMenuItemCount()); ++i)
        ids.push_back(popup.GetMenuItemID(i));
    EXPECT_EQ(ids, (std::vector<UINT> {32817, 33197, 33295, 33299}));
    AfxSetResourceHandle(hBefore);
    FreeLibrary(hScript);
}

TEST_F(ObjectMenu, ConstructionCirclesAndSpaceLinesAreListedAsConstructionLines)
{
    CRHelpCircle circle;
    CRHelpLine help;
    // The circle and the help line are different classes but share the entry 33197, so three
    // selected objects give two kinds.
    vSelect({&circle, &m_line1, &help});
    CKapMenu menu;
    const std::string s = strShown(menu, true);
    EXPECT_NE(s.find("&Delete\tDel[32817(&All) 33197(&Construction lines) 33203(&Lines)]"), std::string::npos) << s;
    EXPECT_EQ(s.find("&Truss["), std::string::npos) << s;
}

TEST_F(ObjectMenu, OneKindGetsPlainItemsAndNoTrussSubmenu)
{
    vSelect({&m_line1, &m_line2});
    CKapMenu menu;
    const std::string s = strShown(menu);
    EXPECT_EQ(s.find('['), std::string::npos) << s;
    EXPECT_NE(s.find("32816"), std::string::npos) << s;
    EXPECT_NE(s.find("32773"), std::string::npos) << s;
    EXPECT_EQ(s.find("33220"), std::string::npos) << s;
    EXPECT_EQ(s.find("65535"), std::string::npos) << s;
    EXPECT_FALSE(bHasStraySeparator(s)) << s;
    // Tracking also leaves the kind of the selection in the frame. 7 is the number that the
    // availability tests pass for lines.
    EXPECT_EQ(m_pMain->nSelType, 7);
    const std::vector<UINT> a = aCommands();
    ASSERT_EQ(a.size(), size_t(menu.GetMenuItemCount()));
    // Without submenus the frame's list and the menu agree item by item, separators included,
    // unlike a mixed selection, where a submenu has an entry but no id of its own.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i], menu.GetMenuItemID(int(i)));
}

TEST_F(ObjectMenu, NothingSelectedShowsTheItemsFromTheThirdOn)
{
    m_pDoc->vSetSelection(new CRSelAr);
    CKapMenu menu;
    const std::string s = strShown(menu);
    // With an empty selection the list is not narrowed to a kind, so this pins the full order of
    // the menu with its separators. A command added to the resource, moved or taken out has to be
    // changed here as well.
    EXPECT_EQ(s, "32773 33308 0 33078 33079 0 32986 33191 33220 3150 0 33262 33263 0 3062 3063 2337 2338 33259 981 3157 33183 0 "
                 "32878 32898 32885 32939 33013 33001 33006 32997 33291 33297 33160 33047 33134 32990 32896 33106 33185 33339 "
                 "33338 0 32888 32881 33107 33126 33173 33193 33015 33016 33020 33018 33021 33022 33256 3016 33187 33228 33326 0 33253 33261 "
                 "33351 0 3151 3152 3162 2490 2491 2368 2367 2370 2369 0 33195 33269 33270 0 33049 33050 0 32899 32776");
}

TEST_F(ObjectMenu, TrussCommandsFollowTheRunsTypesAndDesignNamesOfTheSelectedTrusses)
{
    m_pDoc->vSetCommonReal(9, 600.0);
    CRTruss aTrusses[3];
    // x holds three positions, but only the first nTrusses of them are used. The run cases compare
    // the gaps: 0, 600, 1400 gives 600 and 800, which differ by 200 and can be evened out; 0, 600,
    // 1208 gives 600 and 608, which differ by 8 and count as equal. Two trusses have a single gap
    // and nothing to compare it with.
    struct Case
    {
        const char* pszName;
        double x[3];
        int nTrusses;
        short nFamily, nVariant;
        const char* pszDesignName;
        UINT nID;
        bool bOffered;
    } aCases[] = {
        {"an uneven run of three is spaced", {0, 600, 1400}, 3, 0, 0, "", 33193, true},
        {"gaps within 10 of each other are one size", {0, 600, 1208}, 3, 0, 0, "", 33193, false},
        {"two trusses make no run to space", {0, 900, 0}, 2, 0, 0, "", 33193, false},
        {"diagonal hips displace their hip ends", {0, 600, 1200}, 2, 0, 2, "", 32881, true},
        {"a common truss is no hip rafter", {0, 600, 1200}, 2, 0, 0, "", 32881, false},
        {"hipboards of loose timber too", {0, 600, 1200}, 1, 5, 2, "", 32881, true},
        {"other loose timber does not", {0, 600, 1200}, 1, 5, 1, "", 32881, false},
        {"a design name of another mark unlinks", {0, 600, 1200}, 1, 0, 0, "T9", 33020, true},
        {"the mark's own name, in other case, does not", {0, 600, 1200}, 1, 0, 0, "t1", 33020, false},
        {"one metal-web joist makes a cassette", {0, 600, 1200}, 1, 8, 0, "", 33253, true},
        {"one metal-web joist gets noggins to its neighbour", {0, 600, 1200}, 1, 8, 0, "", 33326, true},
        {"two joists get no noggins between", {0, 600, 1200}, 2, 8, 0, "", 33326, false},
        {"no joist, no cassette", {0, 600, 1200}, 2, 0, 0, "", 33253, false},
        {"no pair, none to remove", {0, 600, 1200}, 2, 0, 0, "", 33016, false},
        {"a truss whose type gets no chamfers mirrors its own", {0, 600, 1200}, 1, 0, 0, "", 33256, true},
        {"a hip taking its mark's chamfer rule has none to mirror", {0, 600, 1200}, 1, 3, 0, "", 33256, false},
    };
    for (const Case& c : aCases)
    {
        auto* pSel = new CRSelAr;
        CObArray aChosen;
        for (int i = 0; i < c.nTrusses; ++i)
        {
            // The same trusses serve all cases, so points, type, mark and design name are set anew
            // each time; otherwise a joist or a design name of one case would decide the next. The
            // mark is T1 throughout, which is what the design names T9 and t1 are measured
            // against.
            CRTruss& t = aTrusses[i];
            t.vSetPnt(0, CGPoint(c.x[i], 0.0));
            t.vSetPnt(1, CGPoint(c.x[i], 6000.0));
            t.m_Type.m_nFamily = c.nFamily;
            t.m_Type.m_nVariant = c.nVariant;
            t.m_strMark = "T1";
            t.vSetDesignName(c.pszDesignName);
            pSel->Add(&t);
            aChosen.Add(&t);
        }
        m_pDoc->vSetSelection(pSel);
        // 4 is the kind number of trusses. The trusses are passed in a list of their own beside
        // the document's selection, and both have to hold the same ones.
        EXPECT_EQ(bIsCommandAvailable(c.nID, 4, aChosen), c.bOffered) << c.pszName;
    }
}

// Print of design sheets is offered while a selected truss has its PDF
// drawing: trusses of one mark share a drawing, which one offer looks for
// once; the next offer sees a drawing made or removed since.
TEST_F(ObjectMenu, PrintOfDesignSheetsLooksForEachMarksDrawingOnceAndSeesOneMadeSince)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("kvmenupdf" + std::to_string(::GetCurrentProcessId()));
    fs::create_directories(dir);
    // The project path is given in Windows form, the host's folder seen under drive Z: with
    // backslashes, while the files below are made through the host's own path.
    CString strProject = CString("Z:") + (dir / "House.kqp").string().c_str();
    strProject.Replace('/', '\\');
    m_pDoc->SetPathName(strProject, FALSE);
    CRTruss aTrusses[6];
    auto* pSel = new CRSelAr;
    CObArray aChosen;
    for (int i = 0; i < 6; ++i)
    {
        CRTruss& t = aTrusses[i];
        t.vSetPnt(0, CGPoint(600.0 * i, 0.0));
        t.vSetPnt(1, CGPoint(600.0 * i, 6000.0));
        // Four trusses of mark T1 and two of T2: six trusses, but only two drawings that could
        // exist.
        t.m_strMark = i < 4 ? "T1" : "T2";
        t.vSetDesignName(t.m_strMark);
        pSel->Add(&t);
        aChosen.Add(&t);
    }
    m_pDoc->vSetSelection(pSel);
    {
        // The host's looks for one missing drawing, once the project's
        // folder, which the job folder spells in capitals, is resolved: a
        // look at that folder, whose kept names tell the drawing missing.
        EXPECT_TRUE(aTrusses[0].strGetPdfPath(m_pDoc).IsEmpty());
        // Counting starts only after the call above, so the cost of resolving the folder the first
        // time is not in the count.
        kvhostlooks::CHostLookCount looks(dir.filename().c_str());
        EXPECT_TRUE(aTrusses[0].strGetPdfPath(m_pDoc).IsEmpty());
        // The cost of one look is measured and not written down as a number, since it depends on
        // how the path is resolved. Six trusses looked up one by one would give 6 * nOneLook, two
        // marks give 2 * nOneLook.
        const int nOneLook = looks.nLooks();
        ASSERT_GT(nOneLook, 0);
        looks.vRestart();
        EXPECT_FALSE(bIsCommandAvailable(3107, 4, aChosen));
        EXPECT_EQ(looks.nLooks(), 2 * nOneLook) << "one look for each mark's drawing";
    }
    // One drawing is enough for the offer, although T1 still has none. The temporary stream is
    // closed at the end of the statement, so the file is complete before the next line looks for
    // it.
    std::ofstream(dir / "T2.pdf") << "%PDF";
    EXPECT_TRUE(bIsCommandAvailable(3107, 4, aChosen));
    fs::remove(dir / "T2.pdf");
    EXPECT_FALSE(bIsCommandAvailable(3107, 4, aChosen));
    // The trusses are local, so they leave the selection while they still exist; the folder is
    // removed with all that is left in it.
    m_pDoc->vSetSelection(new CRSelAr);
    fs::remove_all(dir);
}

// A truss alone shows whether its chamfers are kept mirrored; with two
// trusses the item says nothing of either.
TEST_F(ObjectMenu, MirroredChamfersAreCheckedForOneTrussThatKeepsThemMirrored)
{
    CRTruss aTrusses[2];
    for (int i = 0; i < 2; ++i)
    {
        aTrusses[i].vSetPnt(0, CGPoint(600.0 * i, 0.0));
        aTrusses[i].vSetPnt(1, CGPoint(600.0 * i, 6000.0));
        aTrusses[i].m_strMark = "T1";
    }
    // Tracks a new menu for the given objects and reads the check mark of item 33256 by its
    // position. The check that the item was found at all is needed, because a missing item would
    // also read as unchecked and three of the four cases would pass without it.
    const auto bChecked = [&](std::initializer_list<CRObject*> objects) {
        vSelect(objects);
        bool bFound = false, bCheck = false;
        CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
            for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i)
                if (pPopup->GetMenuItemID(int(i)) == 33256)
                {
                    bFound = true;
                    bCheck = (pPopup->GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0;
                }
            return UINT(0);
        });
        CKapMenu menu;
        menu.nTrack(m_pMain, TPM_RETURNCMD);
        EXPECT_TRUE(bFound);
        return bCheck;
    };
    const struct
    {
        const char* pszName;
        int nStored;
        bool bTwo, bChecked;
    } aCases[] = {
        {"mirrored", 1, false, true},
        {"as drawn", 0, false, false},
        {"never set", -1, false, false},
        {"two trusses", 1, true, false},
    };
    for (const auto& c : aCases)
    {
        // Both trusses get the same value, so in the last case both are kept mirrored and the mark
        // is still missing: the number of trusses decides there, not their values.
        aTrusses[0].m_nStoredChamfer = aTrusses[1].m_nStoredChamfer = c.nStored;
        EXPECT_EQ(c.bTwo ? bChecked({&aTrusses[0], &aTrusses[1]}) : bChecked({&aTrusses[0]}), c.bChecked) << c.pszName;
    }
}

TEST_F(ObjectMenu, OnlyDrawingObjectsAndTheDimensionLinesOfThemGoToTheBackground)
{
    CObArray aNone;
    vSelect({&m_line1, &m_line2});
    EXPECT_TRUE(bIsCommandAvailable(33259, 7, aNone));
    vSelect({&m_line1, &m_truss1});
    // The line alone would allow the command; a single truss in the selection is enough to
    // withhold it for all.
    EXPECT_FALSE(bIsCommandAvailable(33259, 7, aNone)) << "a truss stays in the model";
}

TEST_F(ObjectMenu, CommandsWithoutATextOfTheirOwnAreOfferedForTheKindsTheyActOn)
{
    CRHelpCircle circle;
    CRShowMode showMode;
    // The viewport's frame and its world are both 8000 by 4000; its lock is what the cases turn.
    CRModelViewPort port(CGRect(1000.0, 5000.0, 9000.0, 1000.0), CGRect(-2000.0, 2000.0, 6000.0, -2000.0), &showMode, 1);
    struct Case
    {
        const char* pszName;
        std::vector<CRObject*> aObjects;
        bool bLocked;
        UINT nOffered;
        UINT nNotOffered;
    } aCases[] = {
        {"a construction circle is split", {&circle}, false, 32939, 2490},
        {"an unlocked viewport is locked", {&port}, false, 2490, 2491},
        {"a locked viewport is unlocked", {&port}, true, 2491, 2490},
        {"trusses turn their view", {&m_truss1}, false, 32888, 32939},
        {"two trusses get wind bracing", {&m_truss1, &m_truss2}, false, 33187, 2491},
    };
    for (const Case& c : aCases)
    {
        // Set in each case, also in those without the viewport, so that the lock of the third case
        // does not stay on.
        c.bLocked ? port.vLock() : port.vUnlock();
        auto* pSel = new CRSelAr;
        for (CRObject* p : c.aObjects)
            pSel->Add(p);
        m_pDoc->vSetSelection(pSel);
        CKapMenu menu;
        // Blanks at both ends let the first and the last id be found like the others, as a whole
        // token: " 2490 " cannot match inside a longer number.
        const std::string s = " " + strShown(menu) + " ";
        EXPECT_NE(s.find(" " + std::to_string(c.nOffered) + " "), std::string::npos) << c.pszName << ":" << s;
        EXPECT_EQ(s.find(" " + std::to_string(c.nNotOffered) + " "), std::string::npos) << c.pszName << ":" << s;
    }
}

TEST_F(ObjectMenu, TheEmptyAreaMenuOffersTheBackgroundCommandsOnlyWhileThereAreBackgroundObjects)
{
    struct Case
    {
        const char* pszName;
        bool bBackground, bTimeCase;
        const char* pszShape;
    };
    const Case aCases[] = {
        {"no background objects, no time case: those commands and their separators go", false, false, "32874 32983"},
        {"a background line: select, convert and delete are offered", true, false, "32874 32983 0 33233 33258 33234"},
        {"a time case: the time cases are stepped through", false, true,
         "32874 32983 0 33236 33237 33249 33250 33251 33252"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        if (c.bBackground)
            m_pDoc->pGetBackgroundList()->AddTail(&m_line1);
        if (c.bTimeCase)
            m_pDoc->pGetTimeCaseAr()->Add(new CRTimeCase);
        std::string str;
        CKvMenuDriver::AnswerPopupMenu([&](CMenu* pPopup) {
            str = strShape(pPopup, false);
            str.erase(std::remove(str.begin(), str.end(), '!'), str.end());
            return UINT(0);
        });
        // The menu is made only after the lists are filled, and made anew for each case, so no
        // shape can carry over from the case before.
        CRWhitespaceMenu menu(285, m_pDoc);
        menu.nTrack(m_pMain, TPM_RETURNCMD);
        // Both lists belong to the document and would otherwise reach the next case. The line is a
        // member of the fixture and is only taken out of its list; the time case was made with new
        // for its list and goes with vDeleteAll.
        m_pDoc->pGetBackgroundList()->RemoveAll();
        m_pDoc->pGetTimeCaseAr()->vDeleteAll();
        EXPECT_EQ(str, c.pszShape);
    }
}

TEST_F(ObjectMenu, AMenuWithoutItemsIsNotShown)
{
    // While lines are being drawn, nothing is offered for lines.
    vSelect({&m_line1});
    // 7 is the kind number of lines, the same as the kind selected, so each command is withheld
    // and the menu ends up empty.
    m_pMain->m_nDrawingType = 7;
    CKapMenu menu;
    bool bShown = false;
    CKvMenuDriver::AnswerPopupMenu([&](CMenu*) {
        bShown = true;
        return UINT(0);
    });
    EXPECT_EQ(menu.nTrack(m_pMain, TPM_RETURNCMD), 0);
    EXPECT_FALSE(bShown);
    // An empty menu leaves no window menu behind in the object, besides returning 0.
    EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
    m_pMain->m_nDrawingType = 0;
    // The answer was never asked for, so it is still waiting and refers to bShown, which ends with
    // this test.
    CKvMenuDriver::Reset();
}

TEST_F(ObjectMenu, ThePointsOfAnAreaSelectionCanBeMovedAndRotated)
{
    // A selection of points and not of whole objects: it holds point 0 of the line. Together with
    // select mode 2 it leaves the two commands that make sense for loose points.
    auto* pPoints = new CRSelPntAr;
    vAddSelPnt(*pPoints, &m_line1, 0);
    m_pDoc->vSetSelection(pPoints);
    m_pMain->m_nSelectMode = 2;
    CKapMenu menu;
    EXPECT_EQ(strShown(menu, true), "32774(&Move) 32775(&Rotate)");
    m_pMain->m_nSelectMode = 0;
    // The array is already the document's selection, so it is emptied here, before TearDown
    // replaces it and while the pointer still holds.
    pPoints->vClear();
}

TEST_F(ObjectMenu, TheTrussSubmenuFollowsTheDesignFilesAndMarks)
{
    m_truss1.m_strMark = "A1";
    m_truss2.m_strMark = "A1";
    m_truss1.m_nDesignState = 2;
    CRGroupmark mark;
    // The group mark is there to make the selection mixed: trusses alone would get plain items and
    // no truss submenu.
    vSelect({&m_truss1, &m_truss2, &mark});
    m_pDoc->eDesignCode = 3;
    m_pDoc->vSetTrussListFlag(false);
    CKapMenu menu;
    std::string s = strShown(menu);
    // One flagged truss of one mark: opened, deleted, designed, locked,
    // copied, its load combinations copied and its print jobs run; the
    // design code 3 keeps its deflection limits; the other truss is still
    // to be created by an automatic run.
    EXPECT_EQ(s.rfind("&Truss[32989 33065 32862 32863 32865 33171 32886 33368 32864 33192 33273 32892 33061 3154]", 0),
              0u)
        << s;
    // A column goes to no automatic run.
    m_truss2.m_Type.m_nFamily = 1;
    // Only 32989 and 33065 go, the two automatic runs. They were offered for the second truss
    // alone, since the first one has its design; the commands for that design stay.
    s = strShown(menu);
    EXPECT_EQ(s.rfind("&Truss[32862 32863 32865 33171 32886 33368 32864 33192 33273 32892 33061 3154]", 0), 0u) << s;
    m_truss2.m_Type.m_nFamily = 0;

    m_truss2.m_strMark = "B1";
    m_truss2.m_nDesignState = 1;
    m_pDoc->eDesignCode = 1;
    // Two marks, design states 2 and 1 and another design code: 32862, 32865 and 33273 are gone
    // and 33272 has come in. Several conditions change in this step, so a difference here has to
    // be traced to one of the three settings above.
    s = strShown(menu);
    EXPECT_EQ(s.rfind("&Truss[32863 33171 33272 32886 33368 32864 33192 32892 33061 3154]", 0), 0u) << s;
    // Once the project's design results were deleted there is nothing to
    // print or import.
    m_pDoc->vSetTrussListFlag(true);
    s = strShown(menu);
    EXPECT_EQ(s.rfind("&Truss[32863 33171 33272 32886 33368 32864 33192]", 0), 0u) << s;
    // A basic truss is never auto-fitted by its macro.
    CRBasicTruss basic;
    basic.m_strMark = "A1";
    basic.m_nDesignState = 2;
    vSelect({&m_truss1, &basic, &mark});
    s = strShown(menu);
    // One basic truss is enough to take 32886 away, although the plain truss beside it was offered
    // it in the steps before.
    EXPECT_EQ(s.find("32886"), std::string::npos) << s;
}

TEST_F(ObjectMenu, ThePitchCommandBecomesASubmenuOfItsOwnResource)
{
    CKapMenu menu;
    EXPECT_TRUE(menu.bIsSubmenuCommand(33297));
    EXPECT_FALSE(menu.bIsSubmenuCommand(33296));
    CMenu source;
    ASSERT_TRUE(source.CreatePopupMenu());
    source.AppendMenu(MF_STRING, 32816, "&Properties");
    source.AppendMenu(MF_STRING, 33297, "Pitch &match");
    BCMenu target;
    ASSERT_TRUE(target.CreatePopupMenu());
    // The last argument is the position in the source menu. A plain command is refused and nothing
    // is added for it, so the caller has to add it itself; the shape below, with only the pitch
    // submenu in it, shows that.
    EXPECT_FALSE(menu.bExpandSubmenu(target, source, 0));
    EXPECT_TRUE(menu.bExpandSubmenu(target, source, 1));
    EXPECT_EQ(strShape(&target, true), "Pitch &match[33294(&All) 33295(&Pitch) 33296(&End Height)]");
    target.DestroyMenu();
    source.DestroyMenu();
}

TEST_F(ObjectMenu, CleaningDropsEmptySubmenusAndStraySeparatorsWithTheirEntries)
{
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CUIntArray aCmds;
    // Adds an item and its entry together, because vCleanMenu relies on entry i belonging to item
    // i. The empty popup below is added by hand and gets the entry 5 for the same reason.
    auto add = [&](UINT nID) {
        if (nID == 0)
            menu.AppendODMenu(nullptr, MF_SEPARATOR);
        else
            menu.AppendODMenu("x", MF_OWNERDRAW, nID);
        aCmds.Add(nID);
    };
    add(0);
    add(1);
    add(0);
    menu.AppendODPopupMenu("empty");
    aCmds.Add(5);
    add(0);
    add(2);
    add(0);
    vCleanMenu(menu, aCmds);
    // Seven items become three. The leading and the trailing separator go, and so does the empty
    // popup; that leaves the separators on either side of it next to each other, and one of them
    // goes too. The entry 5 has to vanish with its popup, or the entries after it would belong to
    // the wrong items.
    EXPECT_EQ(strShape(&menu, false), "1 0 2");
    ASSERT_EQ(aCmds.GetSize(), 3);
    EXPECT_EQ(aCmds.GetAt(0), 1u);
    EXPECT_EQ(aCmds.GetAt(1), 0u);
    EXPECT_EQ(aCmds.GetAt(2), 2u);
    menu.DestroyMenu();
}

TEST_F(ObjectMenu, ThePrintMenuNeedsAPdfDrawingAndTakesTheDeveloperItemsAfterIt)
{
    m_truss1.m_nDesignState = 1;
    vSelect({&m_truss1});
    CKapMenu menu;
    menu.nSourceMenu = 288;
    m_pMain->m_TestFlags.vSet(12, 1);
    // Without a PDF drawing there is nothing to print, and nothing is shown.
    EXPECT_EQ(strShown(menu), "");
    // The items below are appended with the flag off, so vAppendMenuItems itself does not depend
    // on it.
    m_pMain->m_TestFlags.vSet(12, 0);

    BCMenu built;
    ASSERT_TRUE(built.CreatePopupMenu());
    built.AppendODMenu("Print", MF_OWNERDRAW, 3107);
    // The items of resource 422 go behind what is already there, with one separator between.
    vAppendMenuItems(built, 422);
    EXPECT_EQ(strShape(&built, true),
              "3107(Print) 0() 32796(&Testflaggor...) 32792(Cassette from selection) 32877(vTestPrint) 33231(L\xe4s zqi-fil) 33003(Skriv zqi-fil)");
    built.DestroyMenu();

    // Nothing is added for an empty selection.
    m_pDoc->vSetSelection(new CRSelAr);
    // The same object can be filled again because DestroyMenu has detached it from its old handle.
    ASSERT_TRUE(built.CreatePopupMenu());
    built.AppendODMenu("Print", MF_OWNERDRAW, 3107);
    vAppendMenuItems(built, 422);
    // Not even the separator is added when there is nothing to append.
    EXPECT_EQ(strShape(&built, false), "3107");
    built.DestroyMenu();
}

TEST_F(ObjectMenu, AvailabilityFollowsTheKindsAndTheRunningCommand)
{
    CObArray aNone;
    vSelect({&m_line1});
    EXPECT_TRUE(bIsCommandAvailable(32816, 7, aNone));
    EXPECT_FALSE(bIsCommandAvailable(33220, 7, aNone));
    EXPECT_FALSE(bIsCommandAvailable(40000, 7, aNone));
    m_pMain->m_nDrawingType = 7;
    // While an object of the same kind is being drawn, the command is withheld from objects
    // already selected; the drawing type is set back to 0 before the next kinds are asked.
    EXPECT_FALSE(bIsCommandAvailable(32773, 7, aNone));
    m_pMain->m_nDrawingType = 0;

    CRGroupmark mark;
    vSelect({&mark});
    EXPECT_TRUE(bIsCommandAvailable(32816, 10, aNone));
    EXPECT_TRUE(bIsCommandAvailable(3150, 10, aNone));
    // Availability is decided for each kind and command on its own: a group mark has 32816 but not
    // 32773, and the help line below has it the other way round.
    EXPECT_FALSE(bIsCommandAvailable(32773, 10, aNone));

    CRHelpLine help;
    vSelect({&help});
    EXPECT_FALSE(bIsCommandAvailable(32816, 1, aNone));
    EXPECT_TRUE(bIsCommandAvailable(32773, 1, aNone));

    m_pDoc->vSetSelection(new CRSelAr);
    // The kind passed in does not help when nothing is selected.
    EXPECT_FALSE(bIsCommandAvailable(32773, 7, aNone));
}

TEST_F(ObjectMenu, BasicTrussesBraceKindsLockedViewportsAndLaidOutSheetsDecideCopyCutPropertiesAndMoves)
{
    CRBasicTruss basic;
    CRBrace brace(0, CGPoint(0, 0), CGPoint(1000, 0)), strap25(25, CGPoint(0, 0), CGPoint(1000, 0));
    CRShowMode showMode;
    CR3DViewPort view3D(CGRect(0.0, 1000.0, 1000.0, 0.0), &showMode);
    CRDeckingBoundary boundary;
    CRDeckingComponent freeSheet(CGPoint(0, 0), 0.0), laidOut(CGPoint(0, 0), 0.0);
    // The owner is what sets the two sheets apart; they are made alike otherwise.
    laidOut.vSetOwner(&boundary);
    struct Case
    {
        const char* pszName;
        std::vector<CRObject*> aSelected;
        WORD nType;
        UINT nID;
        bool bLocked, bOffered;
    } aCases[] = {
        {"one basic truss alone is copied", {&basic}, 4, 32776, false, true},
        {"a basic truss with a plain one is not", {&basic, &m_truss1}, 4, 32776, false, false},
        {"plain trusses are copied", {&m_truss1, &m_truss2}, 4, 32776, false, true},
        {"a basic truss is never cut", {&basic}, 4, 32899, false, false},
        {"plain trusses are cut", {&m_truss1}, 4, 32899, false, true},
        {"braces are copied", {&brace}, 11, 32776, false, true},
        {"not with a brace of kind 25", {&brace, &strap25}, 11, 32776, false, false},
        {"an unlocked 3D viewport has properties", {&view3D}, 90, 32816, false, true},
        {"a locked one has none", {&view3D}, 90, 32816, true, false},
        {"a free decking sheet moves", {&freeSheet}, 94, 32774, false, true},
        {"a sheet a boundary laid out does not", {&freeSheet, &laidOut}, 94, 32774, false, false},
        {"nor at right angles", {&laidOut}, 94, 32898, false, false},
        {"a free sheet moves at right angles", {&freeSheet}, 94, 32898, false, true},
    };
    for (const Case& c : aCases)
    {
        auto* pSel = new CRSelAr;
        CObArray aTrusses;
        for (CRObject* p : c.aSelected)
        {
            pSel->Add(p);
            // The list of trusses is made from the selection as the menu would see it, and stays
            // empty for braces, viewports and sheets.
            if (dynamic_cast<CRTruss*>(p) != nullptr)
                aTrusses.Add(p);
        }
        m_pDoc->vSetSelection(pSel);
        if (c.bLocked)
            view3D.vLock();
        else
            view3D.vUnlock();
        EXPECT_EQ(bIsCommandAvailable(c.nID, c.nType, aTrusses), c.bOffered) << c.pszName;
    }
    view3D.vUnlock();
}

TEST_F(ObjectMenu, AChamferCutIsOfferedForOneFramedMember)
{
    struct Case
    {
        const char* szWhat;
        short nFamily, nVariant;
        bool bTwo, bOffered;
    };
    // The family alone does not decide: loose timber, family 5, is offered the cut as variant 0
    // and refused it as variant 10. The type is set on the first truss only; the second one is
    // there to make two.
    const Case aCases[] = {
        {"one truss", 0, 0, false, true},      {"two trusses", 0, 0, true, false},
        {"a column", 1, 0, false, false},      {"a brace member", 4, 1, false, false},
        {"loose timber 10", 5, 10, false, false}, {"a rafter", 5, 0, false, true},
    };
    for (const Case& c : aCases)
    {
        m_truss1.m_Type.m_nFamily = c.nFamily;
        m_truss1.m_Type.m_nVariant = c.nVariant;
        CObArray aTrusses;
        aTrusses.Add(&m_truss1);
        if (c.bTwo)
            aTrusses.Add(&m_truss2);
        if (c.bTwo)
            vSelect({&m_truss1, &m_truss2});
        else
            vSelect({&m_truss1});
        EXPECT_EQ(bIsCommandAvailable(33106, 4, aTrusses), c.bOffered) << c.szWhat;
    }
    m_truss1.m_Type.m_nFamily = 0;
    m_truss1.m_Type.m_nVariant = 0;
}

TEST_F(ObjectMenu, IntermediateFloorJoistsAreOfferedForARunOfDormerTrussesWhenTheProjectUsesThem)
{
    struct Case
    {
        const char* szWhat;
        bool bSettings;
        int nDormer2;
        double dSecondX;
        bool bBoth;
        bool bOffered;
    };
    // Each refused case changes one condition of the first, which is offered: the settings, the
    // dormer of the second truss, its distance or its presence. With the real setting 9 at 600,
    // trusses 600 apart count as side by side and those 5000 apart do not.
    const Case aCases[] = {
        {"two dormer trusses side by side", true, 1, 600, true, true},
        {"the project does not use them", false, 1, 600, true, false},
        {"one truss without a dormer", true, 0, 600, true, false},
        {"dormer trusses standing apart", true, 1, 5000, true, false},
        {"a single dormer truss", true, 1, 600, false, false},
    };
    m_pDoc->pGetCommon()->vSetReal(9, 600.0);
    for (const Case& c : aCases)
    {
        // The two settings are switched together, so the cases do not tell which of them decides.
        m_pDoc->pGetCommon()->vSetInt(147, c.bSettings ? 1 : 0);
        m_pDoc->pGetCommon()->vSetInt(196, c.bSettings ? 1 : 0);
        CRTruss first, second;
        for (CRTruss* p : {&first, &second})
        {
            p->m_Type.m_nFamily = 0;
            p->m_Type.m_nVariant = 0;
        }
        first.vSetPnt(0, CGPoint(0, 0));
        first.vSetPnt(1, CGPoint(0, 6000));
        second.vSetPnt(0, CGPoint(c.dSecondX, 0));
        second.vSetPnt(1, CGPoint(c.dSecondX, 6000));
        first.m_nDormer = 1;
        second.m_nDormer = c.nDormer2;
        CObArray aTrusses;
        aTrusses.Add(&first);
        if (c.bBoth)
            aTrusses.Add(&second);
        if (c.bBoth)
            vSelect({&first, &second});
        else
            vSelect({&first});
        EXPECT_EQ(bIsCommandAvailable(33185, 4, aTrusses), c.bOffered) << c.szWhat;
        // The trusses are local to the loop body and end with this round, so they have to leave
        // the selection here and cannot wait for TearDown.
        m_pDoc->vSetSelection(new CRSelAr);
    }
}

TEST_F(ObjectMenu, SectionViewsAreOfferedForOneUnlockedModelViewPortAndTheScaleMakesRoomForThem)
{
    CObArray aNone;
    CRShowMode showMode;
    CRModelViewPort port(CGRect(1000.0, 5000.0, 9000.0, 1000.0), CGRect(-2000.0, 2000.0, 6000.0, -2000.0), &showMode, 1);
    // Far above what can fit, so that the first toggle has to bring the scale down.
    port.vSetScale(50.0);
    vSelect({&port});
    struct Offer
    {
        UINT nID;
        bool bHorizontalOn, bVerticalOn, bOffered;
    };
    // The commands work in pairs, 2368 and 2370 for the horizontal section, 2367 and 2369 for the
    // vertical one. The first of a pair is offered while its section is off and the second while
    // it is on, whatever the state of the other section.
    const Offer aOffers[] = {
        {2368, false, false, true}, {2370, false, false, false}, {2367, false, false, true}, {2369, false, false, false},
        {2368, true, false, false}, {2370, true, false, true},   {2367, true, false, true},  {2369, true, false, false},
        {2367, true, true, false},  {2369, true, true, true},
    };
    for (const Offer& o : aOffers)
    {
        port.m_bHorizontalSection = o.bHorizontalOn;
        port.m_bVerticalSection = o.bVerticalOn;
        EXPECT_EQ(bIsCommandAvailable(o.nID, 89, aNone), o.bOffered) << o.nID << " " << o.bHorizontalOn << o.bVerticalOn;
    }
    port.m_bHorizontalSection = port.m_bVerticalSection = 0;
    vToggleSectionView(2368, m_pDoc->pGetSelection());
    EXPECT_EQ(port.m_bHorizontalSection, 1);
    EXPECT_EQ(port.m_bVerticalSection, 0);
    // The world and its 600 margins fit the 8000 by 4000 frame.
    EXPECT_NEAR(port.dGetScale(), 4000.0 / 5200.0, 1e-9);
    vToggleSectionView(2370, m_pDoc->pGetSelection());
    EXPECT_EQ(port.m_bHorizontalSection, 0);
    // Already below the 0.769 that would fit, so switching a section on has no reason to change
    // it.
    port.vSetScale(0.5);
    vToggleSectionView(2367, m_pDoc->pGetSelection());
    EXPECT_EQ(port.m_bVerticalSection, 1);
    EXPECT_DOUBLE_EQ(port.dGetScale(), 0.5) << "the scale only shrinks";

    // The vertical section is still on from the toggle above, so 2369 would be offered here if the
    // profile mode did not withhold it.
    port.m_bProfileMode = 1;
    EXPECT_FALSE(bIsCommandAvailable(2369, 89, aNone)) << "a profile shows no sections";
    port.m_bProfileMode = 0;
    port.vLock();
    for (UINT nID : {2367u, 2368u, 2369u, 2370u, 3162u, 33183u})
        EXPECT_FALSE(bIsCommandAvailable(nID, 89, aNone)) << nID << " on a locked viewport";
    EXPECT_TRUE(bIsCommandAvailable(3151, 89, aNone)) << "its options stay open";
    CRModelViewPort other(CGRect(1000.0, 5000.0, 9000.0, 1000.0), CGRect(0.0, 100.0, 100.0, 0.0), &showMode, 1);
    vSelect({&port, &other});
    // Unlocked before asking, so that the refusal comes from the number of viewports and not from
    // the lock. 3162, refused above on the locked one, is now offered for both together.
    port.vUnlock();
    EXPECT_FALSE(bIsCommandAvailable(2368, 89, aNone)) << "only for a single viewport";
    EXPECT_TRUE(bIsCommandAvailable(3162, 89, aNone));
}

} // namespace
