// The plan window: its two panes, the truss list shown, hidden and toggled
// with its remembered width, the width written back to the settings, the
// current layer (stored with the project, taken over by a second window,
// chosen on the layer toolbar), the display toggles with their enable and
// check rules, infill levels, snap modes, the object-menu reset and the
// export dialog's file types.
#include "app/DpiScale.h"
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "drawing/RLine.h"
#include "drawing/RRichText.h"
#include "drawing/RShowMode.h"
#include "drawing/RSnapMode.h"
#include "mainframe/ChildFrame.h"
#include "mainframe/tests/ChildFrameTestSupport.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinProfile.h"
#include "project/RLayers.h"
#include "project/SettingsResolver.h"
#include "runtime/Profile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"
#include "views/RDetail.h"

#include <gtest/gtest.h>

#include <string>

namespace kv_childframetest {

using ChildFrameTest = ChildFrameTestBase;

TEST_F(ChildFrameTest, PanesAreTheListAndThePlanViewAndTheWidthComesFromTheSettings)
{
    const struct
    {
        const char* pszName;
        int nSetting;
        int nWidth;
        int nRemembered;
    } aCases[] = {
        {"a stored width", 150, 150, 0},
        // At or below the minimum the list opens collapsed and comes back at 100.
        {"collapsed", 0, 0, 100},
        {"at the minimum", 10, 10, 100},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        vSetSetting(3, 37, c.nSetting);
        // Closing the last window of a project deletes the project.
        if (&c != aCases)
            m_pDoc = new CKapDoc;
        CChildFrame* pFrame = pOpenFrame();
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->m_strIniSection, CString("ChildInfo"));
        EXPECT_EQ(pFrame->m_strIniKey, CString("State"));
        CRListForm* pList = pFrame->pGetListForm();
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pList->m_hFrameWnd, pFrame->m_hWnd);
        auto* pView = dynamic_cast<CKapView*>(pFrame->pGetView());
        ASSERT_NE(pView, nullptr);
        EXPECT_EQ(pFrame->GetActiveView(), pView);
        EXPECT_EQ(pFrame->pGetShowMode(), &pView->showMode);
        EXPECT_EQ(nListWidth(pFrame), c.nWidth);
        EXPECT_EQ(pFrame->m_nListWidth, c.nRemembered);
        EXPECT_EQ(pFrame->m_nLayoutDpi, nGetDpi());
        pFrame->DestroyWindow();
    }
}

TEST_F(ChildFrameTest, TheListHidesAndComesBackAtItsWidthAndTheToggleIsChecked)
{
    vSetSetting(3, 37, 150);
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(Update(pFrame, 32951).m_nCheck, 1);

    pFrame->vShowList(true);
    EXPECT_EQ(nListWidth(pFrame), 0);
    EXPECT_EQ(pFrame->m_nListWidth, 150);
    pFrame->vShowList(false);
    EXPECT_EQ(nListWidth(pFrame), 150);

    // The menu command: hidden, then back at the width it had.
    Command(pFrame, 32951);
    EXPECT_EQ(nListWidth(pFrame), 0);
    EXPECT_EQ(Update(pFrame, 32951).m_nCheck, 0);
    Command(pFrame, 32951);
    EXPECT_EQ(nListWidth(pFrame), 150);
    EXPECT_EQ(Update(pFrame, 32951).m_nCheck, 1);

    // The width the list has is what the settings keep.
    pFrame->vStoreSplitterLayout();
    EXPECT_EQ(nGetSetting(3, 37), 150);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, AListOpenedCollapsedComesBackAtTheDefaultWidth)
{
    vSetSetting(3, 37, 0);
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->vShowList(false);
    EXPECT_EQ(nListWidth(pFrame), 100);
    pFrame->vShowList(true);

    // Nothing remembered while hidden: the toggle must not leave it stuck.
    pFrame->m_nListWidth = 0;
    Command(pFrame, 32951);
    EXPECT_EQ(nListWidth(pFrame), 100);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, CurrentLayerIsStoredTakenOverAndChosenOnTheToolbar)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->m_nCurLayer = 7;

    // A second window on the same document starts on the same layer.
    CChildFrame* pSecond = pOpenFrame(pFrame);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->m_nCurLayer, 7);
    pSecond->DestroyWindow();

    // Stored as 32 bits; without a frame 0 is written and a read value dropped.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CKapChildFrame::vSerializeLayer(pFrame, ar);
        CKapChildFrame::vSerializeLayer(nullptr, ar);
    }
    EXPECT_EQ(file.GetLength(), 8u);
    file.SeekToBegin();
    pFrame->m_nCurLayer = 0;
    {
        CArchive ar(&file, CArchive::load);
        CKapChildFrame::vSerializeLayer(pFrame, ar);
        EXPECT_EQ(pFrame->m_nCurLayer, 7);
        CKapChildFrame::vSerializeLayer(nullptr, ar);
    }
    EXPECT_EQ(file.GetPosition(), 8u);

    // The layer toolbar hands the layer over in the high word.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(32950, 3));
    EXPECT_EQ(pFrame->m_nCurLayer, 3);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, LayerDialogIsOfferedOnlyWhenTheProjectUsesLayers)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    m_pDoc->pGetProjectData()->m_bUseLayers = 0;
    EXPECT_FALSE(Update(pFrame, 32983).m_bEnabled);
    m_pDoc->pGetProjectData()->m_bUseLayers = 1;
    EXPECT_TRUE(Update(pFrame, 32983).m_bEnabled);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, LayerDialogOkTakesTheShowAllChoiceAndCancelLeavesTheWindow)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    m_pDoc->pGetProjectData()->m_bUseLayers = 1;
    m_pDoc->pGetLayers()->nAddLayer("attic", false);
    CRShowMode* pMode = pFrame->pGetShowMode();
    pMode->vSetFlag(26, 0);
    pFrame->m_nCurLayer = 0;

    // The background command opens the sheet on its second page.
    int nActive = -1;
    CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
        nActive = dynamic_cast<CPropertySheet*>(s.GetDialog())->GetActiveIndex();
        s.Cancel();
    });
    m_pDoc->SetModifiedFlag(FALSE);
    Command(pFrame, 33240);
    EXPECT_EQ(nActive, 1);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(pMode->uGetFlag(26), 0u);

    CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
        dynamic_cast<CPropertySheet*>(s.GetDialog())->SetActivePage(0);
        s.Click(1363);
        s.Ok();
    });
    auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(8000, 0));
    pLine->vAdd(m_pDoc);
    m_pDoc->m_rcArea = CGRect(0.0, 1.0, 1.0, 0.0);
    Command(pFrame, 32983);
    EXPECT_EQ(pMode->uGetFlag(26), 1u);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_GE(m_pDoc->m_rcArea.right, 8000.0) << "the project's area measured again";
    vSetForcedDoc(nullptr);
    pFrame->DestroyWindow();
}

// A print detail that still lists a layer the project no longer has drops
// it when the layer sheet is confirmed, and the window's current layer
// takes over where it was the detail's current layer.
TEST_F(ChildFrameTest, LayerDialogOkBringsThePrintDetailsLayersInLineWithTheProject)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vSetForcedDoc(m_pDoc);
    m_pDoc->pGetProjectData()->m_bUseLayers = 1;
    CRLayers* pProject = m_pDoc->pGetLayers();
    const int nAttic = pProject->nAddLayer("attic", false);
    const int nGone = pProject->nAddLayer("gone", false);
    CRShowMode mode;
    auto* pDetail = new CRDetail({0, 0, 10, 10}, CGRect(0.0, 1.0, 1.0, 0.0), &mode, pProject);
    m_pDoc->vAddDetail(pDetail);
    pDetail->m_nCurrentLayer = nGone;
    ASSERT_TRUE(pProject->bRemoveLayer(nGone));
    pFrame->m_nCurLayer = nAttic;

    CKvTestDriver::AnswerDialog(377, [](CKvDialogScript& s) { s.Ok(); });
    Command(pFrame, 32983);
    EXPECT_TRUE(pDetail->m_pLayers->strGetLayerName(nGone).IsEmpty());
    EXPECT_EQ(pDetail->m_nCurrentLayer, nAttic);
    EXPECT_EQ(pDetail->m_pLayers->strGetLayerName(nAttic), CString("attic"));
    vSetForcedDoc(nullptr);
    pFrame->DestroyWindow();
}

// A change to the project lays every rich text out afresh for the window
// being worked in; with no window there is nothing to lay them out for.
TEST_F(ChildFrameTest, MarkingTheProjectChangedLaysTheRichTextsOutAgain)
{
    auto* pRich = new RichText;
    m_pDoc->pGetRichTextAr()->Add(pRich);
    auto vLaidOut = [&](const char* psz) {
        pRich->m_strRtf = RichText::strDefaultRtf(psz);
        pRich->vClearContent();
        pRich->vParseThroughControl(nullptr, m_pMain);
    };
    vLaidOut("First");
    ASSERT_EQ(pRich->strGetPlainText(), "First");
    pRich->m_strRtf = RichText::strDefaultRtf("Second");
    m_pDoc->vSetModified(false);
    EXPECT_EQ(pRich->strGetPlainText(), "First") << "no window yet";

    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    m_pMain->MDIActivate(pFrame);
    ASSERT_NE(pGetActiveKapView(), nullptr);
    m_pDoc->vSetModified(false);
    EXPECT_EQ(pRich->strGetPlainText(), "Second");
    m_pDoc->pGetRichTextAr()->RemoveAll();
    delete pRich;
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, DrawingPreferencesOpenOnTheFirstPage)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    int nActive = -1;
    CKvTestDriver::AnswerDialog(241, [&](CKvDialogScript& s) {
        nActive = dynamic_cast<CPropertySheet*>(s.GetDialog())->GetActiveIndex();
        s.Cancel();
    });
    Command(pFrame, 32875);
    EXPECT_EQ(nActive, 0);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, DisplayTogglesSwitchTheirFlagAndMarkTheProjectChanged)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRShowMode* pMode = pFrame->pGetShowMode();
    ASSERT_NE(pMode, nullptr);
    m_pDoc->bViewerFile = 1;
    // A disabled command is not carried out: the refinements need trusses shown.
    pMode->vSetFlag(6, 1);
    const struct
    {
        UINT nId;
        int nFlag;
    } aCases[] = {{33033, 38}, {32804, 0}, {32807, 25}, {33245, 55}, {32967, 1},  {32806, 7},
                  {32935, 12}, {32805, 6}, {3077, 28},  {32808, 10}, {32803, 4},  {33004, 3},
                  {32818, 65}, {32819, 66}, {33246, 56}, {32880, 8}, {33127, 5}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nId);
        m_pDoc->SetModifiedFlag(FALSE);
        m_pDoc->m_bChangedSinceLoad = 0;
        m_pDoc->m_bChangedSinceOpen = 0;
        const UINT uBefore = pMode->uGetFlag(c.nFlag);
        Command(pFrame, c.nId);
        EXPECT_EQ(pMode->uGetFlag(c.nFlag), uBefore != 0 ? 0u : 1u);
        EXPECT_TRUE(m_pDoc->IsModified());
        // A changed display is a change of the project as any other.
        EXPECT_EQ(m_pDoc->m_bChangedSinceLoad, 1);
        EXPECT_EQ(m_pDoc->m_bChangedSinceOpen, 1);
        Command(pFrame, c.nId);
        EXPECT_EQ(pMode->uGetFlag(c.nFlag), uBefore != 0 ? 1u : 0u);
    }

    // The plain toggles: checked by their flag, enabled only for a viewer file.
    pMode->vSetFlag(6, 1);
    CTestCmdUI ui = Update(pFrame, 32805);
    EXPECT_EQ(ui.m_nCheck, 1);
    EXPECT_TRUE(ui.m_bEnabled);
    m_pDoc->bViewerFile = 0;
    EXPECT_FALSE(Update(pFrame, 32805).m_bEnabled);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, DependentTogglesAreEnabledOnlyWhileWhatTheyRefineIsShown)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRShowMode* pMode = pFrame->pGetShowMode();
    m_pDoc->bViewerFile = 1;
    const struct
    {
        const char* pszName;
        UINT nId;
        int nFlagA;
        int nFlagB;  // -1: none
        bool bWithA;
        bool bWithB;
    } aCases[] = {
        {"all bracing needs bracing", 33032, 38, -1, true, false},
        {"studs need wall panels", 33246, 55, -1, true, false},
        {"centre line needs trusses", 32880, 6, -1, true, false},
        {"truss view needs trusses or panels", 33127, 6, 55, true, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        pMode->vSetFlag(c.nFlagA, 0);
        if (c.nFlagB >= 0)
            pMode->vSetFlag(c.nFlagB, 0);
        EXPECT_FALSE(Update(pFrame, c.nId).m_bEnabled);
        pMode->vSetFlag(c.nFlagA, 1);
        EXPECT_EQ(bool(Update(pFrame, c.nId).m_bEnabled), c.bWithA);
        if (c.nFlagB >= 0)
        {
            pMode->vSetFlag(c.nFlagA, 0);
            pMode->vSetFlag(c.nFlagB, 1);
            EXPECT_EQ(bool(Update(pFrame, c.nId).m_bEnabled), c.bWithB);
        }
    }
    // Whatever its own flag: all bracing stays disabled while bracing is off.
    pMode->vSetFlag(38, 0);
    pMode->vSetFlag(39, 1);
    EXPECT_FALSE(Update(pFrame, 33032).m_bEnabled);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, DisplayAllLayersNeedsSeveralLayersInUse)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    m_pDoc->bViewerFile = 1;
    m_pDoc->pGetProjectData()->m_bUseLayers = 1;
    CRLayers* pLayers = m_pDoc->pGetLayers();
    while (pLayers->nGetCount() < 1)
        pLayers->nAddLayer("First", false);
    if (pLayers->nGetCount() == 1)
    {
        EXPECT_FALSE(Update(pFrame, 32982).m_bEnabled);
        pLayers->nAddLayer("Second", false);
    }
    EXPECT_TRUE(Update(pFrame, 32982).m_bEnabled);

    const UINT uBefore = pFrame->pGetShowMode()->uGetFlag(26);
    Command(pFrame, 32982);
    EXPECT_NE(pFrame->pGetShowMode()->uGetFlag(26), uBefore);
    EXPECT_EQ(Update(pFrame, 32982).m_nCheck, uBefore != 0 ? 0 : 1);
    EXPECT_TRUE(m_pDoc->IsModified());

    m_pDoc->pGetProjectData()->m_bUseLayers = 0;
    EXPECT_FALSE(Update(pFrame, 32982).m_bEnabled);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, InfillLevelsStoreTheirLevelWithCollarAsFour)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRShowMode* pMode = pFrame->pGetShowMode();
    const struct
    {
        UINT nId;
        int nLevel;
    } aCases[] = {{33024, 1}, {33025, 2}, {33026, 4}, {33023, 0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nId);
        m_pDoc->SetModifiedFlag(FALSE);
        Command(pFrame, c.nId);
        EXPECT_EQ(pMode->nGetFlag(37), c.nLevel);
        EXPECT_FALSE(m_pDoc->IsModified());
        EXPECT_EQ(Update(pFrame, c.nId).m_nCheck, 1);
    }
    // "Collar level" is checked for an old 3 as well as for 4.
    for (short nStored : {short(3), short(4)})
    {
        pMode->vSetFlag(37, nStored);
        EXPECT_EQ(Update(pFrame, 33026).m_nCheck, 1);
        EXPECT_EQ(Update(pFrame, 33023).m_nCheck, 0);
    }
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, SnapCommandsSwitchTheDocumentsSnapModes)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CRSnapMode* pSnap = m_pDoc->pGetSnapMode();
    const struct
    {
        UINT nId;
        int nBit;
    } aCases[] = {{32809, SNAP_INTERSECTION}, {32810, SNAP_END}, {32811, SNAP_MIDDLE}, {32897, SNAP_STRAIGHT}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nId);
        pSnap->vSetFlags(0);
        Command(pFrame, c.nId);
        EXPECT_EQ(pSnap->nGetFlags(), c.nBit);
        EXPECT_EQ(Update(pFrame, c.nId).m_nCheck, 1);
        Command(pFrame, c.nId);
        EXPECT_EQ(pSnap->nGetFlags(), 0);
        EXPECT_EQ(Update(pFrame, c.nId).m_nCheck, 0);
    }
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, ObjectMenuResetIsOfferedOnlyWithRememberedUsage)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    EXPECT_FALSE(Update(pFrame, 33184).m_bEnabled);
    WritePrivateProfileString("IntelligentMenus", "32801", "4", strIni);
    EXPECT_TRUE(Update(pFrame, 33184).m_bEnabled);
    Command(pFrame, 33184);
    EXPECT_FALSE(Update(pFrame, 33184).m_bEnabled);
    pFrame->DestroyWindow();
}

TEST_F(ChildFrameTest, ExportDialogOffersOnlyTypesItCanWrite)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    // No outside exporter and no DWG converter on the test machine.
    const CString strFilter = pFrame->strGetExportFilter();
    const std::string str = (LPCTSTR)strFilter;
    EXPECT_EQ(str.rfind("DXF 2000 files (*.dxf)|*.dxf|DXF R12 files (*.dxf)|*.dxf|Metafiles (*.emf)|*.emf|"
                        "3D export (*.kqe)|*.kqe|Roof import (*.kqi)|*.kqi|",
                        0),
              0u);
    // The viewer package ends the list: nothing here writes GLB.
    EXPECT_NE(str.find(" (*.kqv)|*.kqv||"), std::string::npos);
    EXPECT_EQ(str.find("glb"), std::string::npos);
    EXPECT_EQ(str.substr(str.size() - 2), "||");
    pFrame->DestroyWindow();
}

} // namespace kv_childframetest
