// Dialog 223 with the component's page over it: every page gets the values
// of its macro, the values the user leaves on a page are what the macro
// keeps, the page's buttons step and end the dialog, and a macro without a
// page brings the grid back. The page is a stand-in that keeps what it is
// given, as the component's page does.
#include "commands/tests/CommandTestSupport.h"

#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinOle.h"
#include "platform/winrt/Json.h"
#include "platform/winrt/WinRtActivation.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "roofgen/RPlaneMacros.h"
#include "xamlcontrols/QelBrelXamlControls.h"

#include <map>
#include <memory>
#include <vector>

namespace planemacropagetest
{
// Runs the real macro dialog against a substitute page registered under the class name below, so
// the dialog creates it by the usual activation. A script queued before DoModal works the page's
// controls, checks the dialog and ends it; what was saved is then read from the document. Dialog
// and page exchange values as one JSON object per selector item, with the numbers in its
// "Dimensions" array. Scripts reach the page through s_pLast, which must be set before they use
// it.
const wchar_t* const pszPage = L"QelBrelXamlControls.PlaneMacroDialog";

// It is both the element shown over the dialog and the interface through which the dialog reaches
// the controls and values. Values are kept exactly as given, without checks or conversion, so a
// test sees what the dialog itself sends and makes of them.
class CStandInPage : public IKvXamlElement, public QelBrelXamlControls::IPlaneMacroDialog
{
public:
    CStandInPage() : IKvXamlElement(KvXamlKind::Page)
    {
        // The page holds its controls; the names below only point at them.
        auto add = [this](IKvXamlElement*& pChild, KvXamlKind kind) {
            AddChild(pChild = new IKvXamlElement(kind));
            // The page's child list keeps its own reference, so the one from new is given up here.
            // The member pointers are therefore valid only as long as the page lives.
            pChild->Release();
        };
        for (IKvXamlElement** pp : {&m_pPrevious, &m_pNext, &m_pCancel, &m_pBack, &m_pNextStep, &m_pFinish})
            add(*pp, KvXamlKind::Button);
        add(m_pMore, KvXamlKind::CheckBox);
        add(m_pSelector, KvXamlKind::Pivot);
        // Three items, for the pages of 1A, 1B and 1C; the selector needs them before an index up
        // to 2 can be selected.
        for (int i = 0; i < 3; ++i)
        {
            auto* pItem = new IKvXamlElement(KvXamlKind::Page);
            m_pSelector->AddItem(pItem);
            pItem->Release();
        }
        // A plain pointer without a reference: a later page replaces it, and it does not keep the
        // page alive.
        s_pLast = this;
    }
    bool CancelEdit() override { return false; }
    bool IsEditing() override { return false; }
    IKvXamlElement* PreviousMacroButton() override { return m_pPrevious; }
    IKvXamlElement* NextMacroButton() override { return m_pNext; }
    IKvXamlElement* MacroSelector() override { return m_pSelector; }
    IKvXamlElement* CancelButton() override { return m_pCancel; }
    IKvXamlElement* BackButton() override { return m_pBack; }
    IKvXamlElement* NextButton() override { return m_pNextStep; }
    IKvXamlElement* FinishButton() override { return m_pFinish; }
    IKvXamlElement* MoreCheckBox() override { return m_pMore; }
    void SetMore(bool bMore) override { m_pMore->SetIsChecked(bMore); }
    // Reading an item that was never set adds an empty object to the map, so m_values is empty
    // only if the dialog has neither set nor asked for values.
    JsonObject GetPageValues(uint16_t nIndex) override { return m_values[nIndex]; }
    void SetPageValues(uint32_t nIndex, const JsonObject& values) override { m_values[int(nIndex)] = values; }

    std::vector<double> Dimensions(int nItem)
    {
        std::vector<double> a;
        // Without a "Dimensions" entry the default gives an empty list, so a page that got no
        // values shows up as size 0.
        const JsonArray dims = m_values[nItem].GetNamedArray(L"Dimensions", JsonArray());
        for (unsigned i = 0; i < dims.Size(); ++i)
            a.push_back(dims.GetNumberAt(i));
        return a;
    }
    // What a user leaves on the page of the item.
    void vType(int nItem, const std::vector<double>& aValues)
    {
        JsonArray dims;
        for (double d : aValues)
            dims.Append(JsonValue::CreateNumberValue(d));
        // Only the dimensions are replaced; whatever else the dialog put into the item's object
        // stays.
        m_values[nItem].SetNamedValue(L"Dimensions", JsonValue::CreateArrayValue(dims));
    }

    IKvXamlElement *m_pPrevious, *m_pNext, *m_pCancel, *m_pBack, *m_pNextStep, *m_pFinish, *m_pMore, *m_pSelector;
    std::map<int, JsonObject> m_values;
    static CStandInPage* s_pLast;
};
CStandInPage* CStandInPage::s_pLast = nullptr;

class PlaneMacroPage : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // Pages are made in the thread's apartment, as on the program's thread.
        OleInitialize(nullptr);
        KvUnregisterActivatableClass(pszPage);
        KvRegisterActivatableClass(pszPage, [] { return static_cast<IKvXamlElement*>(new CStandInPage); });
        // Every saved list starts from the defaults, which the tests rely on when they expect 500
        // and 27.
        CRPlaneMacroDlg::vResetAllDimensions(m_pDoc);
        CStandInPage::s_pLast = nullptr;
        // The pages belong to the new interface, which the frame took from
        // the program's settings when it was made.
        m_pMain->m_bNewUI = 1;
    }
    void TearDown() override
    {
        KvUnregisterActivatableClass(pszPage);
        OleUninitialize();
        // Unexpected dialogs are checked before the driver is reset for the next test.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CommandViewTest::TearDown();
    }
    // The cast is unchecked and holds only in scripts answering dialog 223.
    static CRPlaneMacroDlg& Dlg(CKvDialogScript& s) { return *static_cast<CRPlaneMacroDlg*>(s.GetDialog()); }
    static CStandInPage& Page() { return *CStandInPage::s_pLast; }
    // Runs the dialog opened on the first macro.
    int nRun(CRPlaneMacroDlg& dlg, std::function<void(CKvDialogScript&)> fn)
    {
        // The script has to be queued first, because DoModal returns only after the dialog has
        // ended. The dialog may open on another macro, so the spin button is clicked until index 0
        // is reached. The function passed in must end the dialog itself.
        CKvTestDriver::AnswerDialog(223, [fn](CKvDialogScript& s) {
            while (Dlg(s).nGetCurrentIndex() != 0)
                CKvTestDriver::ClickSpin(s.GetDialog()->GetDlgItem(1071)->m_hWnd, true);
            fn(s);
        });
        return int(dlg.DoModal());
    }
    // Reads the document's list, not the macro being edited, and so shows only what the dialog has
    // really saved.
    std::vector<double> aStored(int nIndex)
    {
        std::vector<double> v;
        CRPrimitiveTypeAr<double>* p = m_pDoc->pGetPlaneMacroValues(nIndex);
        for (INT_PTR i = 0; i < p->GetSize(); ++i)
            v.push_back(p->GetAt(i));
        return v;
    }
};

TEST_F(PlaneMacroPage, OnlyTheGableMacrosHaveAPageEachInTheSelectorsOrder)
{
    CKapDoc* pDoc = m_pDoc;
    // The item is the place in the page's selector, not the macro's m_nIndex; no page, or no macro
    // at all, gives -1.
    const struct
    {
        std::unique_ptr<CRPlaneMacroBas> pMacro;
        int nItem;
    } aCases[] = {
        {std::make_unique<CRPlaneMacro1A>(pDoc), 0}, {std::make_unique<CRPlaneMacro1B>(pDoc), 1},
        {std::make_unique<CRPlaneMacro1C>(pDoc), 2}, {std::make_unique<CRPlaneMacro2A>(pDoc), -1},
        {std::make_unique<CRPlaneMacro5C>(pDoc), -1}, {std::make_unique<CRPlaneMacro6B>(pDoc), -1},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(CRPlaneMacroDlg::nGetPageItem(c.pMacro.get()), c.nItem) << c.pMacro->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(CRPlaneMacroDlg::nGetPageItem(nullptr), -1);
}

TEST_F(PlaneMacroPage, TheClassicInterfaceEditsEveryMacroInTheGrid)
{
    // Has to be switched before the dialog is made and run, since SetUp turned the new interface
    // on.
    m_pMain->m_bNewUI = 0;
    CRPlaneMacroDlg dlg;
    nRun(dlg, [](CKvDialogScript& s) {
        EXPECT_EQ(Dlg(s).nGetCurrentIndex(), 0) << "1A, which has a page in the new interface";
        EXPECT_FALSE(Dlg(s).bUsesXamlPage());
        EXPECT_EQ(Dlg(s).pGetShownPage(), nullptr) << "no page over the dialog";
        EXPECT_TRUE(s.IsVisible(1037)) << "the grid edits the values";
        EXPECT_TRUE(s.IsVisible(IDOK));
        // Either no page was made or one was made and left empty. The null test comes first
        // because the second part follows the pointer.
        EXPECT_TRUE(CStandInPage::s_pLast == nullptr || CStandInPage::s_pLast->m_values.empty())
            << "no page was given values";
        s.Cancel();
    });
}

// All three pages are filled when the dialog opens, not just the one shown, and always with the
// full form: 6, 8 and 14 values.
TEST_F(PlaneMacroPage, EveryPageGetsItsMacrosValuesAndCoversTheGrid)
{
    CRPlaneMacroDlg dlg;
    nRun(dlg, [](CKvDialogScript& s) {
        // Page() follows s_pLast without a check, so the script stops here if the dialog has no
        // page.
        ASSERT_TRUE(Dlg(s).bUsesXamlPage());
        EXPECT_EQ(Page().Dimensions(0).size(), 6u) << "1A's full list";
        EXPECT_EQ(Page().Dimensions(1).size(), 8u) << "1B's";
        EXPECT_EQ(Page().Dimensions(2).size(), 14u) << "1C's";
        EXPECT_EQ(Page().Dimensions(0)[0], 500.0);
        EXPECT_FALSE(s.IsVisible(1037)) << "the page covers the grid";
        EXPECT_EQ(Page().m_pSelector->GetSelectedIndex(), 0);
        EXPECT_EQ(Page().m_pBack->GetVisibility(), KvVisibility::Collapsed) << "no wizard steps outside the wizard";
        s.Cancel();
    });
}

TEST_F(PlaneMacroPage, TheValuesLeftOnThePageAreWhatFinishStores)
{
    CRPlaneMacroDlg dlg;
    const int nResult = nRun(dlg, [](CKvDialogScript&) {
        // The basic set: one value per letter.
        Page().m_pMore->SetIsChecked(false);
        Page().vType(0, {600, 700, 30});
        Page().m_pFinish->RaiseClick();
    });
    EXPECT_EQ(nResult, IDOK);
    // The caller owns the returned macro and must delete it.
    std::unique_ptr<CRPlaneMacroBas> pMacro(dlg.pGetSelectedMacro());
    ASSERT_NE(pMacro, nullptr);
    EXPECT_STREQ(pMacro->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro1A");
    EXPECT_EQ(aStored(0), (std::vector<double> {600, 600, 700, 700, 30, 30}));
}

TEST_F(PlaneMacroPage, WithMoreOnThePageTheFullListIsKept)
{
    CRPlaneMacroDlg dlg;
    nRun(dlg, [](CKvDialogScript& s) {
        Page().m_pMore->SetIsChecked(true);
        // The two values of each letter differ, so a conversion through the symmetric form, which
        // keeps one per letter, would show.
        Page().vType(0, {600, 650, 700, 750, 30, 35});
        Page().m_pFinish->RaiseClick();
        // The click is handled at once: the dialog has already ended when RaiseClick returns.
        EXPECT_TRUE(s.IsEnded());
    });
    std::unique_ptr<CRPlaneMacroBas> pMacro(dlg.pGetSelectedMacro());
    EXPECT_EQ(aStored(0), (std::vector<double> {600, 650, 700, 750, 30, 35}));
}

// The path is 0, 1, 2, 3 and back to 2, crossing the border between macros with and without a page
// in both directions.
TEST_F(PlaneMacroPage, ThePagesStepButtonsAndSelectorStepAndAMacroWithoutAPageShowsTheGrid)
{
    CRPlaneMacroDlg dlg;
    nRun(dlg, [](CKvDialogScript& s) {
        Page().m_pMore->SetIsChecked(false);
        Page().vType(0, {610, 710, 31});
        Page().m_pNext->RaiseClick();
        EXPECT_EQ(Dlg(s).nGetCurrentIndex(), 1);
        EXPECT_EQ(Page().m_pSelector->GetSelectedIndex(), 1) << "the selector follows the step";
        // The user picks the third page: one step forward.
        Page().m_pSelector->SetSelectedIndex(2);
        EXPECT_EQ(Dlg(s).nGetCurrentIndex(), 2);
        Page().m_pNext->RaiseClick();
        EXPECT_EQ(Dlg(s).nGetCurrentIndex(), 3) << "2A has no page";
        EXPECT_TRUE(s.IsVisible(1037)) << "the grid is back";
        EXPECT_TRUE(s.IsVisible(IDOK));
        // The page still exists while the grid is shown, so its button can be used to step back to
        // 1C.
        Page().m_pPrevious->RaiseClick();
        EXPECT_EQ(Dlg(s).nGetCurrentIndex(), 2);
        EXPECT_FALSE(s.IsVisible(1037));
        s.Cancel();
    });
    // Stepping away from 1A kept its values in the macro; Cancel stores nothing.
    EXPECT_EQ(aStored(0), (std::vector<double> {500, 500, 500, 500, 27, 27}));
}
} // namespace planemacropagetest
