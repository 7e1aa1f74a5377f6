// The truss scope of the print and list dialogs as the batched cutting bill
// (dialog 228) shows it: which radio button a dialog opens with, which are
// offered, and the production-set list, for the selection, the layers and
// the project's production sets.
#include "runtime/tests/DriverTestSupport.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/TrussMeasures.h"
#include "designlink/TrussSelection.h"
#include "platform/afx/ui/AfxCtrl.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "trussdata/TrussType.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <functional>
#include <memory>

namespace
{
// The first block holds control ids of dialog 228; SETTING_SETS_IN_USE is different in kind, an
// index into the project settings that vSetInt writes.
enum : int
{
    DLG_CUTTING_BILL = 228,
    ID_ALL = 1026,
    ID_CURRENT = 1027,
    ID_SELECTED = 1028,
    ID_LOOSE_TIMBER = 1257,
    ID_SET = 1913,
    ID_SET_LIST = 1914,
    SETTING_SETS_IN_USE = 254,
};

// Gives each test one document that is forced as the current one for the test's duration. Tests
// put trusses, a selection and set choices into m_doc, then check the resulting controls through
// vOpen.
class TrussScopeTest : public RuntimeDriverTest
{
protected:
    CKapDoc m_doc;
    // Held by pointer so that TearDown can end it at a chosen moment. Declared after m_doc, so it
    // would also be destroyed before the document it points to.
    std::unique_ptr<CForcedDocScope> m_pForced;

    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        m_pForced = std::make_unique<CForcedDocScope>(&m_doc);
    }
    void TearDown() override
    {
        // The selection goes first, so that it does not still refer to trusses while the contents
        // are being removed. The forced scope ends after both steps, and the base class is torn
        // down last.
        m_doc.vSetSelection(nullptr);
        m_doc.DeleteContents();
        m_pForced.reset();
        RuntimeDriverTest::TearDown();
    }
    // The cases use state 1 for a designed truss and 0 for an undesigned one. The state is set
    // before the truss joins the document's array.
    CRTruss* pAdd(short nDesignState)
    {
        auto* p = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
        p->m_nDesignState = nDesignState;
        m_doc.pGetTrussAr()->Add(p);
        return p;
    }
    void vSelect(CRTruss* p)
    {
        auto* pSel = new CRSelAr;
        pSel->Add(p);
        m_doc.vSetSelection(pSel);
    }
    // Opens the dialog with its scope controls set up and hands it to fn.
    void vOpen(const std::function<void(CKvDialogScript&)>& fn)
    {
        CDialog dlg(DLG_CUTTING_BILL);
        // The script is registered before DoModal and runs while the dialog is up, so capturing fn
        // by reference is sound. Checks have to be made inside fn, because the controls are gone
        // once DoModal returns.
        CKvTestDriver::AnswerDialog(DLG_CUTTING_BILL, [&](CKvDialogScript& s) {
            auto* pSets = static_cast<CComboBox*>(s.GetDialog()->GetDlgItem(ID_SET_LIST));
            for (int i = 1; i <= 3; ++i)
            {
                CString strSet;
                strSet.Format("%d", i);
                // Each entry carries its set number as item data, one more than its index: set 2
                // sits at index 1.
                pSets->SetItemData(pSets->AddString(strSet), DWORD_PTR(i));
            }
            // The list must already be filled here, since this call also picks the entry for the
            // document's production set.
            vInitScopeControls(s.GetDialog(), ID_ALL, ID_CURRENT, ID_SELECTED, ID_LOOSE_TIMBER, ID_SET, ID_SET_LIST);
            fn(s);
            s.Cancel();
        });
        dlg.DoModal();
    }
};

TEST_F(TrussScopeTest, TheDialogOpensOnTheScopeTheSelectionAndTheProductionSetsGive)
{
    struct SCase
    {
        const char* pszName;
        short nSelectedState; // -1: nothing selected
        bool bSetsInUse;
        bool bSetChosen;
        int nChecked;
        bool bSelectedOffered;
        bool bSetOffered;
    };
    const SCase aCases[] = {
        { "nothing selected", -1, false, false, ID_ALL, false, false },
        { "a designed truss selected", 1, false, false, ID_SELECTED, true, false },
        { "an undesigned truss selected is no selection", 0, false, false, ID_ALL, false, false },
        { "a chosen set, sets in use", -1, true, true, ID_SET, false, true },
        { "a chosen set without sets in use", -1, false, true, ID_ALL, false, false },
        { "the selection before the chosen set", 1, true, true, ID_SELECTED, true, true },
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetSelection(nullptr);
        m_doc.DeleteContents();
        CRTruss* pDesigned = pAdd(1);
        // pAdd(0) runs only for state 0, so that row has two trusses with the undesigned one
        // selected, while the other rows have just the designed one. With -1 the selection stays
        // empty.
        if (c.nSelectedState >= 0)
            vSelect(c.nSelectedState > 0 ? pDesigned : pAdd(0));
        m_doc.pGetCommon()->vSetInt(SETTING_SETS_IN_USE, c.bSetsInUse ? 1 : 0);
        m_doc.vSetUseProductionSet(c.bSetChosen);
        // Set 2 is stored in every row, even where no set is chosen, because the list is expected
        // to show "2" whether or not the set button is offered.
        m_doc.vSetProductionSet(2);
        vOpen([&](CKvDialogScript& s) {
            // Compares all four buttons, so a second checked button fails the test as surely as a
            // missing one.
            for (int nId : {ID_ALL, ID_CURRENT, ID_SELECTED, ID_SET})
                EXPECT_EQ(s.GetCheck(nId) == BST_CHECKED, nId == c.nChecked) << nId;
            EXPECT_EQ(s.IsEnabled(ID_SELECTED), c.bSelectedOffered);
            EXPECT_EQ(s.IsEnabled(ID_SET), c.bSetOffered);
            EXPECT_FALSE(s.IsEnabled(ID_CURRENT)) << "every designed truss is on a shown layer";
            EXPECT_FALSE(s.IsEnabled(ID_LOOSE_TIMBER)) << "no loose timber";
            EXPECT_EQ(s.GetItemText(ID_SET_LIST, s.GetSelection(ID_SET_LIST)), "2");
        });
    }
}

TEST_F(TrussScopeTest, TheScopeReadBackIsTheCheckedButtonsPlaceInTheRow)
{
    // The result is not the raw array index: ID_SET stands at index 4 behind an empty slot, yet
    // its expected scope is 3.
    const UINT aWithSet[5] = {ID_ALL, ID_CURRENT, ID_SELECTED, 0, ID_SET};
    // With 0 in the last slot the checked ID_SET button belongs to no entry, and the expected
    // answer is -1 rather than a fallback to 0.
    const UINT aWithoutSet[5] = {ID_ALL, ID_CURRENT, ID_SELECTED, 0, 0};
    struct Row { const char* pszName; int nCheck; const UINT* pIds; short nScope; } rows[] = {
        {"all", ID_ALL, aWithSet, 0},
        {"current layers", ID_CURRENT, aWithSet, 1},
        {"selected", ID_SELECTED, aWithSet, 2},
        {"production set", ID_SET, aWithSet, 3},
        {"production set on a dialog that does not ask for it", ID_SET, aWithoutSet, -1},
    };
    for (const Row& r : rows)
        vOpen([&](CKvDialogScript& s) {
            CWnd* pDlg = s.GetDialog();
            // Opening the dialog has already checked a button, and CheckDlgButton does not clear
            // the others, so each one is set explicitly to leave exactly one checked.
            for (int nId : {ID_ALL, ID_CURRENT, ID_SELECTED, ID_SET})
                pDlg->CheckDlgButton(nId, nId == r.nCheck ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(nGetCheckedChoice(pDlg, r.pIds), r.nScope) << r.pszName;
        });
}

TEST_F(TrussScopeTest, AChosenSetTheListDoesNotHoldShowsItsFirstSet)
{
    m_doc.pGetCommon()->vSetInt(SETTING_SETS_IN_USE, 1);
    // The list holds sets 1 to 3, so 7 matches no entry and index 0, set 1, is expected instead of
    // an empty selection.
    m_doc.vSetProductionSet(7);
    vOpen([](CKvDialogScript& s) { EXPECT_EQ(s.GetSelection(ID_SET_LIST), 0); });
}
TEST_F(TrussScopeTest, AWarningTickedAwayStaysAwayInItsProjectOnly)
{
    constexpr UINT nWarningDlg = 458;
    constexpr int nMessage = 1180, nDontShow = 1454, nSetting = 308;
    const struct
    {
        const char* pszName;
        bool bTick;
        short nAfter;
    } aCases[] = {
        {"ticked: the project's setting is switched off", true, 1},
        {"not ticked: it is shown again next time", false, 0},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Zero means the warning is still shown. Resetting it keeps the 1 left by the ticked case
        // from suppressing the dialog in the next one.
        m_doc.vSetCommonInt(nSetting, 0);
        CString strShown;
        CKvTestDriver::AnswerDialog(nWarningDlg, [&](CKvDialogScript& s) {
            // The text is copied out before Ok closes the dialog, so it can be compared after the
            // call returns. If no dialog appeared, strShown would stay empty and the comparison
            // would fail.
            strShown = s.GetText(nMessage);
            if (c.bTick)
                s.Click(nDontShow);
            s.Ok();
        });
        vShowWarningOnce(&m_doc, nSetting, "Truss %s is loaded in a circle.", "T4", 64);
        EXPECT_EQ(strShown, CString("Truss T4 is loaded in a circle.")) << "the second text fills the first";
        EXPECT_EQ(m_doc.nGetCommonInt(nSetting), c.nAfter);
    }
    CKapDoc other;
    EXPECT_EQ(other.nGetCommonInt(nSetting), 0) << "another project still shows the warning";
}

} // namespace
