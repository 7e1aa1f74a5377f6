// The layer sheet run headless: what its pages show, what OK writes into
// the table and the window's options, and that Cancel leaves everything.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "core/RObject.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxPropSheet.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RLayerDlg.h"
#include "project/RLayers.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Control ID of the list on both pages. The helpers look the list up by it and also put it into
// the notifications they fake, so the two have to agree.
constexpr int IDC_LIST = 1004;

// The fixture gives the tests a project with Standard (layer 0, present in a new table), two
// normal and two background layers, and a few objects to count. A test queues a script with
// AnswerDialog and then calls DoModal, which runs the script while the sheet is open. The helpers
// read the list of the active page and send its parent the notifications a user's click or label
// edit would cause. What OK or Cancel left behind is checked after DoModal returns.
class LayerDlgTest : public RuntimeDriverTest
{
protected:
    CKapDoc m_doc;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        vSetForcedDoc(&m_doc);
        CRLayers& layers = *m_doc.pGetLayers();
        layers.vSetCurrentOnly(false);
        // The two flags are visible and background. Each kind gets one hidden and one shown layer,
        // and lower-case names stand beside capitalised ones so that the sort order shows.
        layers.vSetLayer(3, "attic", false, false);
        layers.vSetLayer(5, "Beams", true, false);
        layers.vSetLayer(7, "Photo", false, true);
        layers.vSetLayer(8, "aerial", true, true);
        // Objects the Qty column counts: a background layer counts only the
        // background's lists.
        auto vAdd = [](CObArray* pArray, int nLayer) {
            auto* pObject = new CRObject;
            pObject->vSetLayer(nLayer);
            pArray->Add(pObject);
        };
        // Expected counts are 2 for attic (help line and space), 1 for Beams and 1 for Photo: the
        // help line on layer 7 is not in a background list and must not raise Photo to 2.
        vAdd(m_doc.pGetHelpLineAr(), 3);
        vAdd(m_doc.pGetSpaceAr(), 3);
        vAdd(m_doc.pGetHelpCircleAr(), 5);
        vAdd(m_doc.pGetBackgroundMLineAr(), 7);
        vAdd(m_doc.pGetHelpLineAr(), 7);
    }
    void TearDown() override
    {
        // The forced document points at a member of this fixture, so it is cleared before the
        // fixture goes away.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }

    // Finds the list of the page active at the time of the call. After SetActivePage it has to be
    // fetched again, as the earlier pointer still means the other page's list.
    static CListCtrl* pList(CRLayerDlg& dlg)
    {
        CPropertyPage* pPage = dlg.GetActivePage();
        return pPage != nullptr ? static_cast<CListCtrl*>(pPage->GetDlgItem(IDC_LIST)) : nullptr;
    }
    // Rows are sorted by name, so tests look a row up by its exact label instead of assuming an
    // index; -1 means no such row.
    static int nRowOf(CListCtrl* pList, const char* pszName)
    {
        for (int i = 0; i < pList->GetItemCount(); i++)
            if (pList->GetItemText(i, 0) == pszName)
                return i;
        return -1;
    }
    // Joins name and Show cell as "Beams|x" for a shown layer and "attic| " for a hidden one,
    // whose cell holds a blank and not an empty text.
    static std::vector<std::string> aRows(CListCtrl* pList)
    {
        std::vector<std::string> a;
        for (int i = 0; i < pList->GetItemCount(); i++)
            a.push_back(std::string((LPCTSTR)pList->GetItemText(i, 0)) + "|" + (LPCTSTR)pList->GetItemText(i, 2));
        return a;
    }
    static std::vector<std::string> aCounts(CListCtrl* pList)
    {
        std::vector<std::string> a;
        for (int i = 0; i < pList->GetItemCount(); i++)
            a.push_back((LPCTSTR)pList->GetItemText(i, 1));
        return a;
    }
    static int nImage(CListCtrl* pList, int nRow)
    {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = nRow;
        pList->GetItem(&item);
        return item.iImage;
    }
    // What a click on a cell tells the page.
    static void vClickCell(CListCtrl* pList, int nRow, int nColumn)
    {
        NMITEMACTIVATE nm{};
        nm.hdr.hwndFrom = pList->m_hWnd;
        nm.hdr.idFrom = IDC_LIST;
        nm.hdr.code = NM_CLICK;
        nm.iItem = nRow;
        nm.iSubItem = nColumn;
        // SendMessage returns after the page has handled the click, so the cells can be checked
        // straight away.
        pList->GetParent()->SendMessage(WM_NOTIFY, IDC_LIST, (LPARAM)&nm);
    }
    // The end of an edit of a row's label; null text is a cancelled edit.
    static LRESULT nEndEdit(CListCtrl* pList, int nRow, const char* pszText)
    {
        // This copy gives the notification a writable buffer, which lives until the synchronous
        // SendMessage below has returned.
        std::string str = pszText != nullptr ? pszText : "";
        NMLVDISPINFO di{};
        di.hdr.hwndFrom = pList->m_hWnd;
        di.hdr.idFrom = IDC_LIST;
        di.hdr.code = LVN_ENDLABELEDIT;
        di.item.iItem = nRow;
        di.item.mask = LVIF_TEXT;
        di.item.pszText = pszText != nullptr ? str.data() : nullptr;
        // The result is the page's verdict: TRUE lets the list keep the new label, FALSE leaves
        // the old one.
        return pList->GetParent()->SendMessage(WM_NOTIFY, IDC_LIST, (LPARAM)&di);
    }
    static void vSelectRow(CListCtrl* pList, int nRow)
    {
        pList->SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Messages the selection has posted are handled here, before a test looks at the buttons.
        AfxPumpPendingMessages();
    }
};

TEST_F(LayerDlgTest, PagesShowTheirKindOfLayerSortedByName)
{
    const CRLayers before = *m_doc.pGetLayers();
    CRLayerDlg dlg(&m_doc, m_doc.pGetLayers());
    // The sheet otherwise opens on the page left last, which would make a test depend on those run
    // before it.
    dlg.vSetStartPage(0);
    EXPECT_FALSE(dlg.m_bForeignTable);
    dlg.m_nCurrentLayer = 5;
    CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Layer"));
        CListCtrl* pLayers = pList(dlg);
        ASSERT_NE(pLayers, nullptr);
        // Case does not count in the order: a plain byte comparison would put "Beams" before
        // "attic".
        EXPECT_EQ(aRows(pLayers), (std::vector<std::string>{"attic| ", "Beams|x", "Standard|x"}));
        EXPECT_EQ(aCounts(pLayers), (std::vector<std::string>{"2", "1", "0"}));
        for (int i = 0; i < pLayers->GetItemCount(); i++)
            EXPECT_EQ(nImage(pLayers, i), pLayers->GetItemData(i) == 5 ? 1 : 0) << "the current layer's picture, row " << i;
        CRect rc;
        pLayers->GetClientRect(&rc);
        // The name column takes six tenths in integer arithmetic; the other two must take up the
        // rounding, since the three together fill the client width exactly.
        EXPECT_EQ(pLayers->GetColumnWidth(0), rc.Width() * 6 / 10);
        EXPECT_EQ(pLayers->GetColumnWidth(0) + pLayers->GetColumnWidth(1) + pLayers->GetColumnWidth(2), rc.Width());
        for (int nID : {1007, 1013, 1361, 1352})
            EXPECT_FALSE(s.IsEnabled(nID)) << nID;
        for (int nID : {1558, 1967, 1564, 1569, 2043})
            EXPECT_FALSE(s.IsVisible(nID)) << nID;
        EXPECT_EQ(s.GetCheck(1358), (UINT)BST_UNCHECKED);
        EXPECT_EQ(s.GetCheck(1363), (UINT)BST_UNCHECKED);
        vSelectRow(pLayers, 0);
        EXPECT_TRUE(s.IsEnabled(1352)) << "a selected row can become the current layer";
        // Changes made and then dropped with Cancel.
        vClickCell(pLayers, 0, 2);
        s.Click(1707);

        dlg.SetActivePage(1);
        CListCtrl* pBackground = pList(dlg);
        ASSERT_NE(pBackground, nullptr);
        EXPECT_EQ(aRows(pBackground), (std::vector<std::string>{"aerial|x", "Photo| "}));
        EXPECT_EQ(aCounts(pBackground), (std::vector<std::string>{"0", "1"}));
        EXPECT_FALSE(s.IsEnabled(1013));
        EXPECT_FALSE(s.IsEnabled(1361));
        s.Click(1223);
        s.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(*m_doc.pGetLayers() == before) << "Cancel leaves the table";
    EXPECT_EQ(dlg.m_nCurrentLayer, 5);
    EXPECT_FALSE(m_doc.IsModified());

    // No start page is set here, so the index checked below comes from the first sheet, which was
    // cancelled on page 1. Cancel drops the edits but not the remembered page.
    CRLayerDlg again(&m_doc, m_doc.pGetLayers());
    CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
        EXPECT_EQ(again.GetActiveIndex(), 1) << "the next sheet opens on the page left last";
        s.Cancel();
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// The Qty column tells a layer in use as the project counts it: a layer
// whose only object is an imported drawing is in use too.
TEST_F(LayerDlgTest, TheQtyColumnCountsImportedDrawingsAsTheProjectDoes)
{
    auto pImported = std::make_unique<CRObject>();
    pImported->vSetLayer(5);
    // Layer 5 already holds a help circle, so its count goes from 1 to 2.
    m_doc.pGetImportedObjectAr()->Add(pImported.get());
    CRLayerDlg dlg(&m_doc, m_doc.pGetLayers());
    dlg.vSetStartPage(0);
    CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
        CListCtrl* pLayers = pList(dlg);
        ASSERT_NE(pLayers, nullptr);
        EXPECT_EQ(aRows(pLayers), (std::vector<std::string>{"attic| ", "Beams|x", "Standard|x"}));
        EXPECT_EQ(aCounts(pLayers), (std::vector<std::string>{"2", "2", "0"}));
        s.Cancel();
    });
    dlg.DoModal();
    // The array holds a bare pointer to an object the unique_ptr frees at the end of this test,
    // while m_doc lives on into TearDown.
    m_doc.pGetImportedObjectAr()->RemoveAll();
}

TEST_F(LayerDlgTest, OkWritesExactlyWhatWasSet)
{
    CRLayerDlg dlg(&m_doc, m_doc.pGetLayers());
    dlg.vSetStartPage(0);
    dlg.m_nCurrentLayer = 5;
    dlg.m_bShowAll = FALSE;
    CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
        CListCtrl* pLayers = pList(dlg);
        ASSERT_NE(pLayers, nullptr);
        const int nAttic = nRowOf(pLayers, "attic");
        vClickCell(pLayers, nAttic, 2);
        EXPECT_EQ(pLayers->GetItemText(nAttic, 2), CString("x"));
        vClickCell(pLayers, nAttic, 0);
        EXPECT_EQ(pLayers->GetItemText(nAttic, 2), CString("x")) << "only the Show cell switches";
        EXPECT_TRUE(nEndEdit(pLayers, nRowOf(pLayers, "Beams"), "Rafters"));
        // An empty name and a cancelled edit are both refused, so layer 0 is still called
        // "Standard" in the expected table.
        EXPECT_FALSE(nEndEdit(pLayers, nRowOf(pLayers, "Standard"), ""));
        EXPECT_FALSE(nEndEdit(pLayers, nRowOf(pLayers, "Standard"), nullptr));
        vSelectRow(pLayers, nAttic);
        s.Click(1352);
        EXPECT_EQ(nImage(pLayers, nAttic), 1);
        // The picture has to leave the old current layer, 5, which now goes by its new name.
        EXPECT_EQ(nImage(pLayers, nRowOf(pLayers, "Rafters")), 0);
        s.Click(1358);
        // The background page was never shown: its layers must survive.
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    CRLayers expected;
    // A new table already contains Standard, so it is emptied first and then holds just the layers
    // listed here.
    expected.vRemoveAll();
    expected.vSetCurrentOnly(true);
    expected.vSetLayer(0, "Standard", true, false);
    expected.vSetLayer(3, "attic", true, false);
    expected.vSetLayer(5, "Rafters", true, false);
    expected.vSetLayer(7, "Photo", false, true);
    expected.vSetLayer(8, "aerial", true, true);
    EXPECT_TRUE(*m_doc.pGetLayers() == expected);
    EXPECT_EQ(dlg.m_nCurrentLayer, 3);
    EXPECT_FALSE(dlg.m_bShowAll);
    EXPECT_TRUE(m_doc.IsModified());
    // A changed layer table is a change of the project as any other.
    EXPECT_EQ(m_doc.m_bChangedSinceLoad, 1);
    EXPECT_EQ(m_doc.m_bChangedSinceOpen, 1);
}

TEST_F(LayerDlgTest, TheOptionsFoldTheShowColumnAndLockTheirButtons)
{
    CRLayerDlg dlg(&m_doc, m_doc.pGetLayers());
    dlg.vSetStartPage(0);
    CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
        CListCtrl* pLayers = pList(dlg);
        ASSERT_NE(pLayers, nullptr);
        const int nName = pLayers->GetColumnWidth(0), nShow = pLayers->GetColumnWidth(2);
        ASSERT_GT(nShow, 0);
        // Showing all makes the Show column pointless: it folds to width 0 and the name column
        // takes over its width, so the total stays the same.
        s.Click(1363);
        EXPECT_EQ(pLayers->GetColumnWidth(2), 0);
        EXPECT_EQ(pLayers->GetColumnWidth(0), nName + nShow);
        EXPECT_FALSE(s.IsEnabled(1358)) << "current layer only means nothing while all are shown";
        EXPECT_TRUE(s.IsEnabled(1223));
        s.Click(1363);
        EXPECT_EQ(pLayers->GetColumnWidth(2), nShow);
        EXPECT_EQ(pLayers->GetColumnWidth(0), nName);
        // Current layer only folds the same column and also locks the buttons that switch all rows
        // at once. It is released again below, before 1707 is clicked.
        s.Click(1358);
        EXPECT_EQ(pLayers->GetColumnWidth(2), 0);
        EXPECT_FALSE(s.IsEnabled(1223));
        EXPECT_FALSE(s.IsEnabled(1707));
        s.Click(1358);
        s.Click(1707);
        EXPECT_EQ(aRows(pLayers), (std::vector<std::string>{"attic| ", "Beams| ", "Standard| "}));
        // Left ticked, which is what m_bShowAll reports after OK.
        s.Click(1363);

        dlg.SetActivePage(1);
        CListCtrl* pBackground = pList(dlg);
        const int nBackgroundShow = pBackground->GetColumnWidth(2);
        s.Click(1363);
        EXPECT_EQ(pBackground->GetColumnWidth(2), 0);
        s.Click(1363);
        EXPECT_EQ(pBackground->GetColumnWidth(2), nBackgroundShow);
        // The third click leaves the option on for the background page, so OK has to store it in
        // the table.
        s.Click(1363);
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bShowAll);
    const CRLayers& layers = *m_doc.pGetLayers();
    EXPECT_EQ(layers.m_bShowAllBackground, 1);
    EXPECT_FALSE(layers.bIsLayerVisible(5)) << "None switched the normal layers off";
    EXPECT_TRUE(layers.bIsLayerVisible(8)) << "the background page keeps its own rows";
}

TEST_F(LayerDlgTest, AnEmptyTableGetsTheStandardLayer)
{
    struct Case { const char* pszName; bool bBackground; int nCount; int nCurrent; };
    // With no layer at all, OK adds Standard as layer 0 and the current layer moves from 4 to 0. A
    // single background layer is enough to keep the table from counting as empty: nothing is added
    // and the current layer stays 4.
    const Case aCases[] = {
        {"no layer at all", false, 1, 0},
        {"background layers only", true, 1, 4},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRLayers& layers = *m_doc.pGetLayers();
        layers.vRemoveAll();
        if (c.bBackground)
            layers.vSetLayer(2, "Scan", true, true);
        CRLayerDlg dlg(&m_doc, &layers);
        dlg.vSetStartPage(0);
        dlg.m_nCurrentLayer = 4;
        CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
            // Empty in both cases: the background layer belongs to the other page, and Standard is
            // not added before OK.
            EXPECT_EQ(pList(dlg)->GetItemCount(), 0);
            s.Ok();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(layers.nGetCount(), c.nCount);
        EXPECT_EQ(layers.nFindLayer("Standard", 0), c.bBackground ? -1 : 0);
        EXPECT_EQ(layers.bIsBackgroundLayer(2), c.bBackground);
        EXPECT_EQ(dlg.m_nCurrentLayer, c.nCurrent);
    }
}

TEST_F(LayerDlgTest, AForeignTableHasNoBackgroundPageAndNoDocumentNoSheet)
{
    CRLayers detail;
    detail.vSetLayer(4, "Detail", true, false);
    // The table passed in is not the document's own, which is what makes it foreign and drops the
    // background page.
    CRLayerDlg dlg(&m_doc, &detail);
    dlg.vSetStartPage(0);
    EXPECT_TRUE(dlg.m_bForeignTable);
    CKvTestDriver::AnswerDialog(377, [&](CKvDialogScript& s) {
        EXPECT_EQ(dlg.GetPageCount(), 1);
        EXPECT_EQ(aRows(pList(dlg)), (std::vector<std::string>{"Detail|x", "Standard|x"}));
        s.Ok();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(detail.nGetCount(), 2);
    // Five are Standard and the four layers from SetUp.
    EXPECT_EQ(m_doc.pGetLayers()->nGetCount(), 5) << "the project's table is not touched";

    // Without a forced document DoModal returns IDCANCEL at once, even though the constructor is
    // given one. No script is queued, and the count of shown dialogs stays at the one from above.
    vSetForcedDoc(nullptr);
    CRLayerDlg none(&m_doc, m_doc.pGetLayers());
    EXPECT_EQ(none.DoModal(), IDCANCEL);
    EXPECT_TRUE(CKvTestDriver::DialogsShown().size() == 1) << "no second sheet was opened";
}
} // namespace
