// The roof preference sheet: which pages each mode and page mask admit and
// where the sheet opens, the wall-type working copy written back on OK
// (edited types into their sources, removed ones deleted, new ones added,
// walls of a type whose truss bearing changed refreshed), the current wall
// type on Cancel, and the PDF names following the print language.
#include "DialogsTestSupport.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "app/RProjectData.h"
#include "core/RObject.h"
#include "dialogs/RPrefSheet.h"
#include "dialogs/RPrefType.h"
#include "loads/RUnit.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "runtime/TypeSelect.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "walls/RDynamicWallPicture.h"
#include "walls/RWallDefDlg.h"
#include "walls/WallSupports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The two hooks below capture nothing, so what they read and record lives at file level. It
// outlasts a fixture, hence the clearing in SetUp. Looking up an unregistered wall gives a null
// type.
std::map<CRObject*, const CRWallType*> g_mapWallTypes;
std::vector<CRObject*> g_aRefreshed;

// A project with two wall types, A and B, and hooks in place of the wall lookups. m_pA and m_pB
// point at the very objects in the project's list, so a test can tell an edited type from a
// replaced one; once the sheet deletes a type, its pointer must not be followed.
class PrefSheetTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        vUseResourceLibrary();
        // The sheet works on the forced document, so m_doc has to be in place before a sheet runs.
        vSetForcedDoc(&m_doc);
        // The walls here are stand-ins that no project file can hold, so
        // the sheet's undo step could not snapshot them.
        m_doc.pGetUndoManager()->m_bEnabled = 0;
        // The remembered page is static and would carry over from one test to the next.
        CRPrefSheet::s_nStartPage = 0;
        m_pA = new CRWallType("A", 300, 100, 20, 0);
        m_pB = new CRWallType("B", 200, 100, 0, 1);
        m_doc.pGetWallTypeAr()->Add(m_pA);
        m_doc.pGetWallTypeAr()->Add(m_pB);
        // The current type is deliberately the second one: keeping B can then be told from falling
        // back to the first type.
        m_doc.vSetCurrentWallType(m_pB);
        g_mapWallTypes.clear();
        g_aRefreshed.clear();
        vSetWallTypeOfHook([](CRObject* pWall) { return g_mapWallTypes[pWall]; });
        vSetRefreshWallSupportsHook([](CRObject* pWall) { g_aRefreshed.push_back(pWall); });
    }
    void TearDown() override
    {
        vSetWallTypeOfHook(nullptr);
        vSetRefreshWallSupportsHook(nullptr);
        // The walls were locals of the test body and no longer exist, so their pointers are
        // dropped before the document itself goes.
        m_doc.pGetWallAr()->RemoveAll();
        vSetForcedDoc(nullptr);
        DialogsTest::TearDown();
    }
    // Runs a settings sheet (mode 0) whose script sees the sheet; the first
    // page is the print page.
    int Run(CRPrefSheet& sheet, std::function<void(CKvDialogScript&)> fn, short nKey = -1)
    {
        // The answer is queued first because nDoModalEx returns only when the script has ended the
        // sheet.
        CKvTestDriver::AnswerDialog(264, fn);
        return sheet.nDoModalEx(nKey);
    }
    // Returns the pointers themselves, so comparisons check identity and order and not just equal
    // values.
    std::vector<CRWallType*> DocTypes()
    {
        std::vector<CRWallType*> a;
        for (INT_PTR i = 0; i < m_doc.pGetWallTypeAr()->GetSize(); ++i)
            a.push_back(m_doc.pGetWallTypeAr()->GetAt(i));
        return a;
    }
    CKapDoc m_doc;
    CRWallType* m_pA = nullptr;
    CRWallType* m_pB = nullptr;
};

} // namespace

TEST_F(PrefSheetTest, ModesAndMasksChooseThePagesAndTheStartPage)
{
    struct SCase
    {
        const char* pszName;
        int nMode;
        UINT nMask;
        // -1 is no key, and the remembered page then decides. A real key goes first: key 3 opens
        // page 3 of the wizard although page 0 is remembered.
        short nKey;
        short nRemembered;
        std::vector<std::string> aPages;  // none: not shown
        int nActive;
    };
    // With mask 0 the mode chooses the pages; otherwise the bits do: 0x2 admits Print, 0x4 PDF,
    // 0x200 Misc and 0x400 Wall types, so 0x6 gives Print and PDF. Bit 0x1000 withholds the
    // working copies and the wall types page with them, which is why 0x1400 admits nothing. A key
    // or remembered page beyond the last page opens page 0, as in the print preview row with its
    // one page.
    const SCase cases[] = {
        {"settings", 0, 0, -1, 0, {"Print", "PDF", "Wall types", "Misc"}, 0},
        {"settings, remembered page", 0, 0, -1, 1, {"Print", "PDF", "Wall types", "Misc"}, 1},
        {"mask of the miscellaneous page", 0, 0x200, -1, 0, {"Misc"}, 0},
        {"wizard, post-processing key", 3, 0, 3, 0, {"Print", "PDF", "Viewer", "Post processing"}, 3},
        {"wizard, PDF key", 3, 0, 1, 0, {"Print", "PDF", "Viewer", "Post processing"}, 1},
        {"3D view", 1, 0, -1, 0, {"Print"}, 0},
        {"print preview, remembered page 3", 2, 0, -1, 3, {"Print"}, 0},
        {"mask of print and PDF", 0, 0x6, -1, 0, {"Print", "PDF"}, 0},
        {"mask of PDF only", 3, 0x4, -1, 0, {"PDF"}, 0},
        {"automatic dimensioning", 4, 0, 1, 0, {"Wall type"}, 0},
        {"bracing", 0, 0x3000, -1, 0, {}, 0},
        {"decking", 0, 0x38000, -1, 0, {}, 0},
        {"cassette", 0, 0x40000, -1, 0, {}, 0},
        {"wall type", 0, 0x400, -1, 0, {"Wall types"}, 0},
        {"wall types without their working copies", 0, 0x1400, -1, 0, {}, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Dialogs recorded for an earlier row would spoil the check that an empty row shows none.
        CKvTestDriver::Reset();
        CRPrefSheet::s_nStartPage = c.nRemembered;
        CRPrefSheet sheet("Settings roof", c.nMode);
        sheet.m_nPageMask = c.nMask;
        std::vector<std::string> aShown;
        int nActive = -1;
        const std::map<std::string, UINT> templates = {
            {"Print", 264}, {"PDF", 525}, {"Wall type", 238}, {"Wall types", 243}, {"Misc", 274}};
        // A sheet is answered under the template of its first page, not of the active one: with
        // page 1 remembered the settings still answer to 264. A row that shows nothing queues no
        // answer, so its 264 goes unused.
        const UINT nFirst = c.aPages.empty() ? 264 : templates.at(c.aPages[0]);
        if (!c.aPages.empty())
            CKvTestDriver::AnswerDialog(nFirst, [&](CKvDialogScript& s) {
                // Pages are recognised by the address of the sheet's members. A page missing from
                // this map makes at() throw instead of passing unnoticed.
                const std::map<CPropertyPage*, std::string> names = {{&sheet.m_pagePrn, "Print"},
                                                                     {&sheet.m_pagePDF, "PDF"},
                                                                     {&sheet.m_pageViewer, "Viewer"},
                                                                     {&sheet.m_pagePostProc, "Post processing"},
                                                                     {&sheet.m_pageWallType, "Wall type"},
                                                                     {&sheet.m_pageTypes, "Wall types"},
                                                                     {&sheet.m_pageMisc, "Misc"}};
                for (int i = 0; i < sheet.GetPageCount(); ++i)
                    aShown.push_back(names.at(sheet.GetPage(i)));
                nActive = sheet.GetActiveIndex();
                s.Cancel();
            });
        // A sheet cancelled by the script and one that never opened both return IDCANCEL; the page
        // list and the shown dialogs below tell them apart.
        EXPECT_EQ(sheet.nDoModalEx(c.nKey), IDCANCEL);
        EXPECT_EQ(aShown, c.aPages);
        if (!c.aPages.empty())
            EXPECT_EQ(nActive, c.nActive);
        else
            EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    }
}

TEST_F(PrefSheetTest, WithoutAProjectNothingIsShown)
{
    vSetForcedDoc(nullptr);
    CRPrefSheet sheet("Settings roof", 0);
    EXPECT_EQ(sheet.nDoModalEx(-1), IDCANCEL);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().empty());
}

TEST_F(PrefSheetTest, OkWritesTheWorkingListBackIntoTheProject)
{
    // Two walls stand on A and one on B, with B's in the middle, so the refresh list shows both
    // the selection by type and the order.
    CRObject wallA1, wallB, wallA2;
    g_mapWallTypes = {{&wallA1, m_pA}, {&wallB, m_pB}, {&wallA2, m_pA}};
    for (CRObject* p : {&wallA1, &wallB, &wallA2})
        m_doc.pGetWallAr()->Add(p);

    CRPrefSheet sheet("Settings roof", 0);
    CRWallType* pNew = nullptr;
    bool bNoteShown = false;
    // This note comes up while Run is still waiting for the sheet, because A turns to timber frame
    // below, so its answer has to be queued beforehand.
    CKvTestDriver::AnswerDialog(2371, [&](CKvDialogScript& s) {
        bNoteShown = true;
        s.Ok();
    });
    EXPECT_EQ(Run(sheet,
                  [&](CKvDialogScript& s) {
                      ASSERT_EQ(sheet.m_aWallTypes.GetSize(), 2);
                      CRWallType* pCopyA = sheet.m_aWallTypes.GetAt(0);
                      // The pages edit copies: the entry equals A but is another object, so the
                      // project stays as it is until OK.
                      EXPECT_NE(pCopyA, m_pA);
                      EXPECT_TRUE(pCopyA->bIsIdentical(*m_pA));
                      pCopyA->m_dWidth = 365;
                      pCopyA->m_nConstruction = CRWallType::CONSTRUCTION_TIMBER_FRAME;
                      // B leaves the list, a new type joins it.
                      delete sheet.m_aWallTypes.GetAt(1);
                      // m_aSources runs parallel to m_aWallTypes: entry i names the project type
                      // that copy i came from. Both have to be changed together. If B's source
                      // stayed behind, C at index 1 would be paired with B and written into it.
                      // The copy is deleted first because removing the entry drops only the
                      // pointer.
                      sheet.m_aWallTypes.RemoveAt(1);
                      sheet.m_aWallTypes.m_aSources.RemoveAt(1);
                      pNew = new CRWallType("C", 100, 100, 0, 1);
                      sheet.m_aWallTypes.Add(pNew);
                      // A null source marks a type the project does not have yet.
                      sheet.m_aWallTypes.m_aSources.Add(nullptr);
                      s.Ok();
                  }),
              IDOK);
    // A is still the same object with new values, so walls that refer to it stay valid. The new
    // type is taken over as it is and not copied, so from here on it belongs to the project.
    EXPECT_EQ(DocTypes(), (std::vector<CRWallType*> {m_pA, pNew}));
    EXPECT_EQ(m_pA->m_dWidth, 365);
    EXPECT_EQ(m_pA->m_nConstruction, CRWallType::CONSTRUCTION_TIMBER_FRAME);
    // The current type B is gone: the first type takes its place.
    EXPECT_EQ(m_doc.pGetCurrentWallType(), m_pA);
    EXPECT_TRUE(bNoteShown);
    // Only the walls on A are refreshed, since it was A whose width and construction changed; the
    // wall on the removed B is not.
    EXPECT_EQ(g_aRefreshed, (std::vector<CRObject*> {&wallA1, &wallA2}));
    EXPECT_TRUE(m_doc.IsModified());
    // After the write-back the slot of A's copy is empty, so whoever keeps the sheet past OK must
    // expect null there.
    EXPECT_EQ(sheet.m_aWallTypes.GetAt(0), nullptr);
}

TEST_F(PrefSheetTest, OkWithAnUnchangedListKeepsTheTypesAndTheCurrentOne)
{
    CRObject wall;
    g_mapWallTypes = {{&wall, m_pA}};
    m_doc.pGetWallAr()->Add(&wall);
    CRPrefSheet sheet("Settings roof", 0);
    EXPECT_EQ(Run(sheet, [](CKvDialogScript& s) { s.Ok(); }), IDOK);
    EXPECT_EQ(DocTypes(), (std::vector<CRWallType*> {m_pA, m_pB}));
    EXPECT_EQ(m_doc.pGetCurrentWallType(), m_pB);
    EXPECT_EQ(m_pA->m_dWidth, 300);
    // The copy still equals its source, so the wall on A needs no refresh although the sheet was
    // confirmed.
    EXPECT_TRUE(g_aRefreshed.empty());
    // Confirmed settings are a change of the project as any other: a
    // locally cached project goes back to its source for them too.
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_doc.m_bChangedSinceOpen, 1);
    EXPECT_EQ(m_doc.m_bChangedSinceLoad, 1);
}

TEST_F(PrefSheetTest, OkThatChangesNothingLeavesNoUndoStep)
{
    // No walls here, so the project can be snapshotted; no frame forms
    // either, as none is installed for the print page to offer.
    CRUndoManager* pUndo = m_doc.pGetUndoManager();
    pUndo->m_bEnabled = 1;
    for (int nKind = 0; nKind < CRPrint::nKinds; ++nKind)
        m_doc.pGetProjectData()->m_print.vSetText(nKind, "");
    CRPrefSheet sheet("Settings roof", 0);
    EXPECT_EQ(Run(sheet, [](CKvDialogScript& s) { s.Ok(); }), IDOK);
    // Confirming marks the project as modified, but undo must not offer a step that would change
    // nothing, so the count and the index both have to stand at 0.
    EXPECT_EQ(pUndo->nGetStepCount(), 0);
    EXPECT_EQ(pUndo->m_nInd, 0);
}

TEST_F(PrefSheetTest, CancelAndTheMasksThatLeaveTheWallTypesAlone)
{
    struct SCase
    {
        const char* pszName;
        int nMode;
        UINT nMask;
        bool bCopied;
        bool bRestored;
    };
    // The mask 0x86 is Print and PDF plus 0x80, which keeps the type chosen meanwhile when the
    // sheet is cancelled. With 0x1000, or in the print preview, there is no working copy, and the
    // current type is not put back either. Print is the first page in each row, as Run expects.
    const SCase cases[] = {
        {"settings", 0, 0, true, true},
        {"keep the current type on Cancel", 0, 0x86, true, false},
        {"wall-type page masked", 0, 0x1006, false, false},
        {"print preview", 2, 0, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // An earlier row may have left A as the current type.
        m_doc.vSetCurrentWallType(m_pB);
        CRPrefSheet sheet("Settings roof", c.nMode);
        sheet.m_nPageMask = c.nMask;
        INT_PTR nCopies = -1;
        EXPECT_EQ(Run(sheet,
                      [&](CKvDialogScript& s) {
                          nCopies = sheet.m_aWallTypes.GetSize();
                          // Stands for a choice made while the sheet is open, which Cancel then
                          // takes back or leaves.
                          m_doc.vSetCurrentWallType(m_pA);
                          s.Cancel();
                      }),
                  IDCANCEL);
        EXPECT_EQ(nCopies, c.bCopied ? 2 : 0);
        EXPECT_EQ(m_doc.pGetCurrentWallType(), c.bRestored ? m_pB : m_pA);
        EXPECT_EQ(DocTypes(), (std::vector<CRWallType*> {m_pA, m_pB}));
    }

    // Without the working copy OK leaves the list as it is.
    CRPrefSheet sheet("Settings roof", 0);
    sheet.m_nPageMask = 0x1006;
    // Changed after the sheet was built: the 1 must survive OK, since no copy is there to be
    // written over it.
    m_pA->m_dWidth = 1;
    EXPECT_EQ(Run(sheet, [](CKvDialogScript& s) { s.Ok(); }), IDOK);
    EXPECT_EQ(DocTypes(), (std::vector<CRWallType*> {m_pA, m_pB}));
    EXPECT_EQ(m_pA->m_dWidth, 1);
}

TEST_F(PrefSheetTest, ThePdfNamesFollowTheLanguageChosenOnThePrintPage)
{
    // The files can be empty: what counts is that they lie in the directory the ini names as
    // System.
    for (const char* psz : {"lang_eng.int", "lang_deu.int"})
        WriteHostFile(DrivePath(std::string("c/kap/sys/") + psz), "");
    // Both languages have the same key with different values, so the cell's text shows which
    // section the grid was filled from.
    WriteAppIni("[Directories]\r\nSystem=C:\\kap\\sys\r\n[PDF_eng]\r\nLayout=Plan\r\n[PDF_deu]\r\nLayout=Grundriss\r\n");
    m_doc.pGetProjectData()->m_print.strLanguage = "eng";
    CRPrefSheet sheet("Settings roof", 0);
    CString strBefore, strAfter;
    EXPECT_EQ(Run(sheet,
                  [&](CKvDialogScript& s) {
                      // Before the PDF page was shown there is no grid to fill.
                      s.Select(1023, "deu");
                      // Opening the PDF page creates its grid. It must already follow the "deu"
                      // chosen on the print page, not the "eng" still stored in the project.
                      sheet.SetActivePage(1);
                      strBefore = sheet.m_pagePDF.m_grid.strGetCellText(2, 1);
                      sheet.SetActivePage(0);
                      s.Select(1023, "eng");
                      // The print page is active here: a grid that exists is refilled by the
                      // language change itself, without the PDF page being opened again.
                      strAfter = sheet.m_pagePDF.m_grid.strGetCellText(2, 1);
                      s.Cancel();
                  }),
              IDCANCEL);
    EXPECT_EQ(strBefore, CString("Grundriss"));
    EXPECT_EQ(strAfter, CString("Plan"));
}

TEST_F(PrefSheetTest, TheMiscellaneousPageChoosesTheUnitOfUniformLoads)
{
    CRUnit& unit = *m_doc.pGetUnit();
    // Index 0 is kN/m² and index 1 is N/m². The steps below build on a project that starts at 0.
    ASSERT_EQ(unit.nGetUnit(CRUnit::QUANTITY_DEAD_LOAD), 0);
    // Every call runs a new sheet, so the selection it reports comes from the project's unit and
    // not from an earlier page. The selection is read before the new unit is picked.
    auto pick = [&](LPCTSTR pszUnit, bool bOk, std::vector<CString>& aListed, int& nShown) {
        CRPrefSheet sheet("Settings roof", 0);
        return Run(sheet, [&](CKvDialogScript& s) {
            sheet.SetActivePage(&sheet.m_pageMisc);
            aListed.clear();
            for (int i = 0; i < s.GetCount(CRPrefMisc::IDC_UNIFORM_LOAD); ++i)
                aListed.push_back(s.GetItemText(CRPrefMisc::IDC_UNIFORM_LOAD, i));
            nShown = s.GetSelection(CRPrefMisc::IDC_UNIFORM_LOAD);
            EXPECT_TRUE(s.Select(CRPrefMisc::IDC_UNIFORM_LOAD, pszUnit));
            bOk ? s.Ok() : s.Cancel();
        });
    };
    std::vector<CString> aListed;
    // -2 is neither a list position nor the -1 of an empty selection, so a script that never ran
    // cannot pass for a result.
    int nShown = -2;
    // A new project shows kilonewtons; N/m² picked and confirmed is kept,
    // and a stored 1500 then shows as 1500 instead of 1.5.
    EXPECT_EQ(pick("N/m\xB2", true, aListed, nShown), IDOK);
    // The superscript two is the single byte B2. It has to end the literal, because a hex digit
    // after it would be read as part of the escape.
    EXPECT_EQ(aListed, (std::vector<CString> {"kN/m\xB2", "N/m\xB2"}));
    EXPECT_EQ(nShown, 0);
    EXPECT_EQ(unit.nGetUnit(CRUnit::QUANTITY_DEAD_LOAD), 1);
    EXPECT_EQ(unit.dConvert(CRUnit::QUANTITY_DEAD_LOAD, 1500.0, true), 1500.0);
    EXPECT_TRUE(m_doc.IsModified());
    // The next run shows the choice; kilonewtons picked but cancelled
    // leave it.
    EXPECT_EQ(pick("kN/m\xB2", false, aListed, nShown), IDCANCEL);
    EXPECT_EQ(nShown, 1);
    EXPECT_EQ(unit.nGetUnit(CRUnit::QUANTITY_DEAD_LOAD), 1);
    // Confirmed, it goes back.
    EXPECT_EQ(pick("kN/m\xB2", true, aListed, nShown), IDOK);
    EXPECT_EQ(unit.nGetUnit(CRUnit::QUANTITY_DEAD_LOAD), 0);
    EXPECT_EQ(unit.dConvert(CRUnit::QUANTITY_DEAD_LOAD, 1500.0, true), 1.5);

    // A sheet whose miscellaneous page was never opened leaves the unit.
    unit.vSetUnit(CRUnit::QUANTITY_DEAD_LOAD, 1);
    // The stored unit is 1, so a sheet that wrote the default of an unopened page would turn it
    // back to 0 and be noticed.
    CRPrefSheet sheet("Settings roof", 0);
    EXPECT_EQ(Run(sheet, [](CKvDialogScript& s) { s.Ok(); }), IDOK);
    EXPECT_EQ(unit.nGetUnit(CRUnit::QUANTITY_DEAD_LOAD), 1);
}

// The project's silenced messages: each box shows whether its message comes
// up (a setting of 0 is "on" for these), and the boxes as confirmed decide
// it; a cancelled sheet changes none.
TEST_F(PrefSheetTest, TheMiscellaneousPageTurnsTheProjectsSilencedMessagesBackOn)
{
    struct SBox
    {
        int nSetting;
        const char* pszLabel;
        int nStored;
        UINT nShown;
        bool bTick;
        int nAfterOk;
    };
    // The rows cover both stored values, each once changed and once left alone. Setting 275 is
    // stored as 1, so its box comes up unticked, and ticking it stores 0; 148 starts the same way,
    // stays unticked and keeps its 1.
    const SBox aBoxes[] = {
        {275, "Settings when importing trusses", 1, BST_UNCHECKED, true, 0},
        {123, "Asymetric chamfer warning", 0, BST_CHECKED, false, 1},
        {148, "Supports that are unsupported on layout warning", 1, BST_UNCHECKED, false, 1},
        {308, "Circular load dependencies warning", 0, BST_CHECKED, true, 0},
    };
    // Each run first sets the stored values again, so the confirmed run does not depend on what
    // the cancelled one left.
    auto run = [&](bool bOk) {
        for (const SBox& box : aBoxes)
            m_doc.vSetCommonInt(box.nSetting, box.nStored);
        CRPrefSheet sheet("Settings roof", 0);
        return Run(sheet, [&](CKvDialogScript& s) {
            sheet.SetActivePage(&sheet.m_pageMisc);
            for (int i = 0; i < 4; ++i)
            {
                const SBox& box = aBoxes[i];
                // The boxes have consecutive ids in the order of the rows above, so the rows
                // cannot be reordered on their own.
                const int nID = CRPrefMisc::IDC_FIRST_MESSAGE + i;
                EXPECT_TRUE(s.IsVisible(nID)) << box.nSetting;
                EXPECT_EQ(s.GetText(nID), CString(box.pszLabel));
                EXPECT_EQ(s.GetCheck(nID), box.nShown) << box.nSetting;
                // A click toggles, so it is made only where the box differs from the wanted state.
                // The box of 308 is already ticked as wanted, and a click would untick it.
                if ((s.GetCheck(nID) == BST_CHECKED) != box.bTick)
                    s.Click(nID);
            }
            bOk ? s.Ok() : s.Cancel();
        });
    };
    EXPECT_EQ(run(false), IDCANCEL);
    for (const SBox& box : aBoxes)
        EXPECT_EQ(m_doc.nGetCommonInt(box.nSetting), box.nStored) << box.nSetting;
    EXPECT_EQ(run(true), IDOK);
    for (const SBox& box : aBoxes)
        EXPECT_EQ(m_doc.nGetCommonInt(box.nSetting), box.nAfterOk) << box.nSetting;
}

// The wall types page opened for one type, as the wall dialogs open it:
// the type chosen, a rename to a name another type has (in any letter
// case) refused with the dialog kept open, its own name in another case
// taken, a new type under a free name; nothing of it reaches the project
// before OK.
TEST_F(PrefSheetTest, TheWallTypesPageDefinesAndEditsTypesUnderNamesNotInUse)
{
    const CString strDuplicate = "This wall type already exists.";
    auto run = [&](std::function<void(CKvDialogScript&)> fnPage) {
        CRPrefSheet sheet("Settings roof", 0);
        sheet.m_nPageMask = 0x400;
        // The caller names the project's own type, not a copy; the page opens with the matching
        // entry of its working list selected.
        sheet.m_pEditObject = m_pB;
        CKvTestDriver::AnswerDialog(CRPrefType::IDD, fnPage);
        return sheet.nDoModalEx(-1);
    };
    auto listed = [](CKvDialogScript& s) {
        std::vector<CString> a;
        for (int i = 0; i < s.GetCount(CRPrefType::IDC_TYPES); ++i)
            a.push_back(s.GetItemText(CRPrefType::IDC_TYPES, i));
        return a;
    };
    // Hands back a script for the definition dialog. It also checks that the dialog opened on B,
    // so it fits only an edit of B before a rename is confirmed.
    auto renameTo = [](const char* psz) {
        return [psz](CKvDialogScript& d) {
            EXPECT_EQ(d.GetText(CRWallDefDlg::IDC_NAME), CString("B"));
            d.SetText(CRWallDefDlg::IDC_NAME, psz);
            d.Ok();
        };
    };

    // Cancelled, an edit made on the page is gone.
    EXPECT_EQ(run([&](CKvDialogScript& s) {
                  EXPECT_EQ(s.GetSelection(CRPrefType::IDC_TYPES), 1) << "the type the caller chose";
                  // The click below returns only after the dialog it opens has closed, so the
                  // dialog's answer has to be queued before it.
                  CKvTestDriver::AnswerDialog(CRWallDefDlg::IDD, renameTo("Brick"));
                  s.Click(CRPrefType::IDC_EDIT);
                  EXPECT_EQ(listed(s), (std::vector<CString> {"A", "Brick"}));
                  s.Cancel();
              }),
              IDCANCEL);
    EXPECT_EQ(m_pB->m_strName, CString("B"));

    EXPECT_EQ(run([&](CKvDialogScript& s) {
                  CKvTestDriver::AnswerMessageBox(strDuplicate, IDOK);
                  CKvTestDriver::AnswerDialog(CRWallDefDlg::IDD, [&](CKvDialogScript& d) {
                      // "a" meets the other type "A", as case does not count, so OK is refused and
                      // the dialog stays open. In the next attempt "b" matches only the name of
                      // the type being edited, which does not count as a duplicate.
                      renameTo("a")(d);
                      EXPECT_FALSE(d.IsEnded()) << "A is in use";
                      d.SetText(CRWallDefDlg::IDC_NAME, "b");
                      d.Ok();
                      EXPECT_TRUE(d.IsEnded()) << "its own name in another case";
                  });
                  s.Click(CRPrefType::IDC_EDIT);
                  // The list now holds A and b, so a new type called B is refused as well, and C
                  // is free.
                  CKvTestDriver::AnswerMessageBox(strDuplicate, IDOK);
                  CKvTestDriver::AnswerDialog(CRWallDefDlg::IDD, [&](CKvDialogScript& d) {
                      d.SetText(CRWallDefDlg::IDC_NAME, "B");
                      d.SetText(CRWallDefDlg::IDC_WIDTH, "150");
                      d.SetText(CRWallDefDlg::IDC_THICKNESS0, "150");
                      d.Ok();
                      EXPECT_FALSE(d.IsEnded()) << "b is in use";
                      d.SetText(CRWallDefDlg::IDC_NAME, "C");
                      d.Ok();
                  });
                  s.Click(CRPrefType::IDC_NEW);
                  EXPECT_EQ(listed(s), (std::vector<CString> {"A", "b", "C"}));
                  // The new type goes to the end of the list and becomes the selected one.
                  EXPECT_EQ(s.GetSelection(CRPrefType::IDC_TYPES), 2);
                  s.Ok();
              }),
              IDOK);
    const std::vector<CRWallType*> aTypes = DocTypes();
    ASSERT_EQ(aTypes.size(), 3u);
    EXPECT_EQ(aTypes[0], m_pA);
    EXPECT_EQ(aTypes[1], m_pB) << "edited in place, so its walls keep it";
    EXPECT_EQ(m_pB->m_strName, CString("b"));
    EXPECT_EQ(aTypes[2]->m_strName, CString("C"));
    EXPECT_EQ(aTypes[2]->m_dWidth, 150);
    EXPECT_EQ(m_doc.pGetCurrentWallType(), m_pB);
}

// The section picture "Define wall type" keeps over its frame.
static const CRDynamicWallPicture* pSectionOf(CKvDialogScript& d)
{
    // Goes through the dialog's child windows and takes the first that is a section picture.
    // Without one the result is null, which the caller has to check before use.
    for (CWnd* p = d.GetDialog()->GetWindow(GW_CHILD); p != nullptr; p = p->GetNextWindow())
        if (const auto* pPicture = dynamic_cast<const CRDynamicWallPicture*>(p))
            return pPicture;
    return nullptr;
}

// What "Define wall type" stores, opened from the wall types page on A (one
// layer) or on a new type: a firewall admits no cavity, timber frame no
// masonry above, a one-layer type keeps its support flag while a cavity
// wall takes it from the box, and the default texture with scale 0 stores
// no texture and the scale 400.
TEST_F(PrefSheetTest, TheDefinitionDialogsChoicesShapeTheTypeItStores)
{
    using D = CRWallDefDlg;
    // Whether fnBefore is set decides three things in the loop below: the button pressed, the
    // number of types expected, and whether the checked type is A at index 0 or the new one at
    // index 2.
    struct SCase
    {
        const char* pszName;
        std::function<void(CRWallType&)> fnBefore;  // none: a new type
        std::function<void(CKvDialogScript&)> fnDialog;
        std::function<void(const CRWallType&)> fnCheck;
    };
    // The four values alternate between gap and layer: gap 10, layer 100, gap 50, layer 100, which
    // makes two layers in a wall 300 wide.
    auto cavityA = [](CRWallType& t) {
        CArray<double, double> a;
        for (double d : {10.0, 100.0, 50.0, 100.0})
            a.Add(d);
        t.vSetGeometry(300, a, CRWallType::KIND_OUTER);
        // Support starts switched on, so the single click in the support row switches it off and a
        // flag merely kept would be noticed.
        t.vSetSupport(true);
    };
    const SCase cases[] = {
        {"a firewall unticks and locks the cavity", cavityA,
         [](CKvDialogScript& d) {
             EXPECT_EQ(d.GetCheck(D::IDC_CAVITY), UINT(BST_CHECKED));
             // A starts with two layers here, so the choice has to clear the tick and not just
             // lock it; the stored type then has a single layer.
             d.Select(D::IDC_KIND, CRWallType::KIND_FIREWALL);
             EXPECT_EQ(d.GetCheck(D::IDC_CAVITY), UINT(BST_UNCHECKED));
             EXPECT_FALSE(d.IsEnabled(D::IDC_CAVITY));
             EXPECT_FALSE(d.IsVisible(D::IDC_GAP1));
         },
         [](const CRWallType& t) {
             EXPECT_EQ(t.m_nKind, CRWallType::KIND_FIREWALL);
             EXPECT_EQ(t.nGetLayerCount(), 1);
         }},
        {"timber frame unticks and locks masonry above",
         [](CRWallType& t) { t.m_bMasonryAbove = true; },
         [](CKvDialogScript& d) {
             EXPECT_TRUE(d.IsEnabled(D::IDC_MASONRY));
             // The flag was true when the dialog opened, so the false checked afterwards shows
             // that the dialog cleared it.
             d.Select(D::IDC_CONSTRUCTION, CRWallType::CONSTRUCTION_TIMBER_FRAME);
             EXPECT_EQ(d.GetCheck(D::IDC_MASONRY), UINT(BST_UNCHECKED));
             EXPECT_FALSE(d.IsEnabled(D::IDC_MASONRY));
         },
         [](const CRWallType& t) {
             EXPECT_EQ(t.m_nConstruction, CRWallType::CONSTRUCTION_TIMBER_FRAME);
             EXPECT_FALSE(t.m_bMasonryAbove);
         }},
        {"a timber-frame cavity layer has no masonry above",
         [&](CRWallType& t) {
             cavityA(t);
             t.m_bCavityMasonryAbove = true;
         },
         [](CKvDialogScript& d) {
             // The cavity layer has its own pair of construction and masonry fields, beside those
             // of the main layer. Unlike the firewall, this choice leaves both layers in place.
             d.Select(D::IDC_CAVITY_CONSTRUCTION, CRWallType::CONSTRUCTION_TIMBER_FRAME);
             EXPECT_EQ(d.GetCheck(D::IDC_CAVITY_MASONRY), UINT(BST_UNCHECKED));
             EXPECT_FALSE(d.IsEnabled(D::IDC_CAVITY_MASONRY));
         },
         [](const CRWallType& t) {
             EXPECT_EQ(t.m_nCavityConstruction, CRWallType::CONSTRUCTION_TIMBER_FRAME);
             EXPECT_FALSE(t.m_bCavityMasonryAbove);
             EXPECT_EQ(t.nGetLayerCount(), 2);
         }},
        {"one layer keeps its support flag",
         [](CRWallType& t) { t.vSetSupport(false); },
         [](CKvDialogScript& d) { EXPECT_FALSE(d.IsVisible(D::IDC_SUPPORT)); },
         [](const CRWallType& t) {
             // The box is hidden with one layer, so the false set before the dialog opened has to
             // come through untouched.
             EXPECT_FALSE(t.bIsSupport());
             EXPECT_EQ(t.nGetLayerCount(), 1);
         }},
        {"a cavity wall takes its support from the box", cavityA,
         [](CKvDialogScript& d) {
             EXPECT_TRUE(d.IsEnabled(D::IDC_CAVITY_CONSTRUCTION));
             // This unticks the box; a cavity layer that gives no support has its construction and
             // masonry fields locked.
             d.Click(D::IDC_SUPPORT);
             EXPECT_FALSE(d.IsEnabled(D::IDC_CAVITY_CONSTRUCTION));
             EXPECT_FALSE(d.IsEnabled(D::IDC_CAVITY_MASONRY));
             // The section follows: an outer cavity wall without the second
             // plate, its lengths on a 500-unit width (300 wide: 10, 100, 50, 100).
             const CRDynamicWallPicture* pPicture = pSectionOf(d);
             ASSERT_NE(pPicture, nullptr);
             EXPECT_EQ(pPicture->m_nMode, CRDynamicWallPicture::MODE_OUTER_CAVITY);
             EXPECT_EQ(pPicture->m_bSupport, 0);
             // The first four lengths are the wall's values times 500/300, cut to whole numbers:
             // 10 gives 16, 100 gives 166 and 50 gives 83.
             EXPECT_EQ(std::vector<int>(std::begin(pPicture->m_anLength), std::end(pPicture->m_anLength)),
                       (std::vector<int> {16, 166, 83, 166, 50}));
         },
         [](const CRWallType& t) {
             EXPECT_FALSE(t.bIsSupport());
             EXPECT_EQ(t.nGetLayerCount(), 2);
         }},
        {"the default texture at scale 0", nullptr,
         [](CKvDialogScript& d) {
             EXPECT_EQ(d.GetSelection(D::IDC_TEXTURE), 0);
             EXPECT_FALSE(d.IsEnabled(D::IDC_SCALE));
             d.SetText(D::IDC_NAME, "N");
             d.SetText(D::IDC_WIDTH, "200");
             d.SetText(D::IDC_THICKNESS0, "200");
             // The script can fill the field although it is disabled; the 0 is not stored as such
             // but becomes 400.
             d.SetText(D::IDC_SCALE, "0");
         },
         [](const CRWallType& t) {
             EXPECT_EQ(t.strGetTexture(), CString(""));
             EXPECT_EQ(t.nGetTextureFactor(), 400);
         }},
        {"the width, gap and layer take lengths only", nullptr,
         [](CKvDialogScript& d) {
             for (int nID : {D::IDC_WIDTH, D::IDC_THICKNESS0, D::IDC_GAP0})
             {
                 auto* pEdit = dynamic_cast<CParsedEdit*>(d.GetDialog()->GetDlgItem(nID));
                 ASSERT_NE(pEdit, nullptr) << nID;
                 // The whole mask is compared, so a field that also admitted some other character,
                 // such as a sign, would fail.
                 EXPECT_EQ(pEdit->nAllow, WORD(CParsedEdit::ALLOW_DIGITS | CParsedEdit::ALLOW_POINT)) << nID;
             }
             d.SetText(D::IDC_NAME, "L");
             d.SetText(D::IDC_WIDTH, "300");
             d.SetText(D::IDC_THICKNESS0, "200");
             d.SetText(D::IDC_GAP0, "10.5");
         },
         [](const CRWallType& t) {
             EXPECT_EQ(t.m_dWidth, 300.0);
             // Index 2 is the side of the layer nearer the start, right behind the gap of 10.5,
             // and index 3 the far side at 10.5 + 200 = 210.5.
             EXPECT_EQ(t.dGetLayerSideOffset(0, 2), 10.5);
             EXPECT_EQ(t.dGetLayerSideOffset(0, 3), 210.5);
         }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::Reset();
        auto* pA = new CRWallType("A", 300, 100, 20, 0);
        // Earlier rows edited A in place, so each row starts with a fresh one. It enters the list
        // before the old one is deleted, so the list at no time holds a dead pointer.
        m_doc.pGetWallTypeAr()->SetAt(0, pA);
        delete m_pA;
        m_pA = pA;
        // Types added by earlier rows go too, so that a new type again lands at index 2. Removing
        // an entry drops only the pointer, hence the delete before it.
        while (m_doc.pGetWallTypeAr()->GetSize() > 2)
        {
            delete m_doc.pGetWallTypeAr()->GetAt(2);
            m_doc.pGetWallTypeAr()->RemoveAt(2);
        }
        if (c.fnBefore)
            c.fnBefore(*m_pA);
        // The hanger note of a type turned to timber frame.
        CKvTestDriver::AnswerDialog(2371, [](CKvDialogScript& s) { s.Ok(); });
        CRPrefSheet sheet("Settings roof", 0);
        sheet.m_nPageMask = 0x400;
        sheet.m_pEditObject = m_pA;
        CKvTestDriver::AnswerDialog(CRPrefType::IDD, [&](CKvDialogScript& s) {
            // The scripts are nested as the dialogs are: the page's script queues the definition
            // dialog's answer and then clicks the button that opens it.
            CKvTestDriver::AnswerDialog(D::IDD, [&](CKvDialogScript& d) {
                c.fnDialog(d);
                d.Ok();
                // An OK that was refused would leave the dialog open, and the stored type would
                // say nothing about the choices.
                EXPECT_TRUE(d.IsEnded());
            });
            s.Click(c.fnBefore ? CRPrefType::IDC_EDIT : CRPrefType::IDC_NEW);
            s.Ok();
        });
        ASSERT_EQ(sheet.nDoModalEx(-1), IDOK);
        const std::vector<CRWallType*> aTypes = DocTypes();
        ASSERT_EQ(aTypes.size(), c.fnBefore ? 2u : 3u);
        c.fnCheck(*aTypes[c.fnBefore ? 0 : 2]);
    }
    // The last row turns nothing to timber frame, so the answer queued for the hanger note is
    // still waiting and is cleared here.
    CKvTestDriver::Reset();
}

// The wall types page and the archive: the list saved under a name (a
// type new on the page with it, though the sheet is then cancelled), read
// back into a project: a type the project holds unchanged joins silently,
// one that differs replaces the project's values only on Yes, one the
// project lacks joins as new.
TEST_F(PrefSheetTest, TheWallTypesPageSavesTheListToTheArchiveAndReadsItBack)
{
    std::filesystem::create_directories(DrivePath("c/kap/sys"));
    WriteAppIni("[Directories]\r\nSystem=C:\\kap\\sys\\\r\n");
    auto run = [&](std::function<void(CKvDialogScript&)> fnPage) {
        CRPrefSheet sheet("Settings roof", 0);
        sheet.m_nPageMask = 0x400;
        CKvTestDriver::AnswerDialog(CRPrefType::IDD, fnPage);
        return sheet.nDoModalEx(-1);
    };
    EXPECT_EQ(run([](CKvDialogScript& s) {
                  CKvTestDriver::AnswerDialog(CRWallDefDlg::IDD, [](CKvDialogScript& d) {
                      d.SetText(CRWallDefDlg::IDC_NAME, "D");
                      d.SetText(CRWallDefDlg::IDC_WIDTH, "90");
                      d.SetText(CRWallDefDlg::IDC_THICKNESS0, "90");
                      d.Ok();
                  });
                  s.Click(CRPrefType::IDC_NEW);
                  CKvTestDriver::AnswerDialog(247, [](CKvDialogScript& d) {
                      d.SetText(1000, "Mine");
                      d.Ok();
                  });
                  s.Click(CRPrefType::IDC_SAVE_ARCHIVE);
                  // The archive was written at the click, with A, B at its width of 200, and D.
                  // Cancelling drops D from the page only.
                  s.Cancel();
              }),
              IDCANCEL);
    ASSERT_EQ(DocTypes(), (std::vector<CRWallType*> {m_pA, m_pB}));

    for (const int nAnswer : {IDNO, IDYES})
    {
        SCOPED_TRACE(nAnswer == IDYES ? "Yes" : "No");
        // Makes B differ from the archived 200 again, since the question comes only for a type
        // that differs. Each pass needs this anew.
        m_pB->m_dWidth = 250;
        CKvTestDriver::AnswerMessageBox("already used in this project", nAnswer);
        EXPECT_EQ(run([](CKvDialogScript& s) {
                      CKvTestDriver::AnswerDialog(246, [](CKvDialogScript& d) {
                          EXPECT_EQ(d.GetItemText(1073, 0), CString("Mine"));
                          d.Ok();
                      });
                      s.Click(CRPrefType::IDC_READ_ARCHIVE);
                      s.Ok();
                  }),
                  IDOK);
        std::vector<CString> aAsked;
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            aAsked.push_back(box.strText);
        // Exactly one question: A is unchanged and D is not in the project, so neither of them
        // asks.
        EXPECT_EQ(aAsked, std::vector<CString> {"Wall type B already used in this project. Do you want to replace it?"});
        CKvTestDriver::Reset();
        const std::vector<CRWallType*> aTypes = DocTypes();
        ASSERT_EQ(aTypes.size(), 3u);
        EXPECT_EQ(aTypes[0], m_pA);
        EXPECT_EQ(aTypes[1], m_pB);
        // No keeps the project's 250 and Yes takes the archived 200. The object is the same either
        // way, so the walls on B are not affected.
        EXPECT_EQ(m_pB->m_dWidth, nAnswer == IDYES ? 200 : 250);
        EXPECT_EQ(aTypes[2]->m_strName, CString("D"));
        EXPECT_EQ(aTypes[2]->m_dWidth, 90);
        // D has to be missing again for the next pass, or it would no longer join as a new type.
        delete aTypes[2];
        m_doc.pGetWallTypeAr()->RemoveAt(2);
    }
}

// Beside the wall types the settings offer the defaults of new walls: a type
// defined on the one page can be made the current type on the other before
// either reaches the project.
TEST_F(PrefSheetTest, ATypeDefinedOnTheWallTypesPageCanBeTheDefaultOfNewWalls)
{
    CRPrefSheet sheet("Settings roof", 0);
    // The settings do not have the page for new walls by themselves; this flag adds it beside the
    // wall types page.
    sheet.m_bWithWallTypePage = true;
    std::vector<CString> aOffered;
    EXPECT_EQ(Run(sheet,
                  [&](CKvDialogScript& s) {
                      sheet.SetActivePage(&sheet.m_pageTypes);
                      EXPECT_EQ(s.GetSelection(CRPrefType::IDC_TYPES), 1) << "opened on the current type, B";
                      CKvTestDriver::AnswerDialog(CRWallDefDlg::IDD, [](CKvDialogScript& d) {
                          d.SetText(CRWallDefDlg::IDC_NAME, "C");
                          d.SetText(CRWallDefDlg::IDC_WIDTH, "100");
                          d.SetText(CRWallDefDlg::IDC_THICKNESS0, "100");
                          d.Ok();
                      });
                      s.Click(CRPrefType::IDC_NEW);
                      // The new type exists only in the working list at this point, so finding C
                      // on offer shows that both pages share that list.
                      sheet.SetActivePage(&sheet.m_pageWallType);
                      for (int i = 0; i < s.GetCount(1022); ++i)
                          aOffered.push_back(s.GetItemText(1022, i));
                      EXPECT_EQ(s.GetSelection(1022), 1) << "B is the current type";
                      EXPECT_TRUE(s.Select(1022, "C"));
                      s.Ok();
                  }),
              IDOK);
    EXPECT_EQ(aOffered, (std::vector<CString> {"A", "B", "C"}));
    const std::vector<CRWallType*> aTypes = DocTypes();
    ASSERT_EQ(aTypes.size(), 3u);
    // The choice was made on a type not yet in the project, and after OK the current type must be
    // the very object in the project's list.
    EXPECT_EQ(m_doc.pGetCurrentWallType(), aTypes[2]);
    EXPECT_EQ(aTypes[2]->m_strName, CString("C"));
}

TEST(PrefSortTest, SortIntArrayAscending)
{
    // The first list of each pair is the input and the second the expected order. The last pair
    // has a negative number and a duplicate: both 2s must remain.
    const std::vector<std::vector<int>> cases[] = {
        {{3, 1, 2}, {1, 2, 3}},
        {{}, {}},
        {{7}, {7}},
        {{2, -1, 2, 0}, {-1, 0, 2, 2}},
    };
    for (const auto& c : cases)
    {
        CArray<int, int> a;
        for (int n : c[0])
            a.Add(n);
        vSortIntArray(a);
        std::vector<int> aSorted;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            aSorted.push_back(a[i]);
        EXPECT_EQ(aSorted, c[1]);
    }
}
