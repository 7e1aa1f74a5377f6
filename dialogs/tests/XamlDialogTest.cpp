// A component page activated by its class name and run as a modal dialog:
// end buttons and end keys give the caller's results, the Escape callback
// can take the key first, and the dialog takes the page's size.
#include "ControlTestSupport.h"

#include "dialogs/XamlDialog.h"
#include "mainframe/RXamlIslandHost.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinCtrl.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"

#include <string>

namespace {

// The template is empty because the page supplies both the content and the size.
const char* kXamlScript = R"(
dialog 1882 ""
end
)";

const wchar_t* const kPageClass = L"KapViewer.Tests.GuideStepPage";

// A page of the test's own: an edit box to type into and two named buttons.
class GuideStepPage : public IKvXamlElement
{
public:
    // AddChild keeps a reference of its own, so the one from new is given up here and the page
    // alone keeps its buttons alive. The names are what FindName searches for.
    GuideStepPage()
    {
        SetName(L"Root");
        for (const wchar_t* pszName : {L"NextButton", L"FinishButton"}) {
            IKvXamlElement* pButton = new IKvXamlElement;
            pButton->SetName(pszName);
            AddChild(pButton);
            pButton->Release();
        }
    }
    SIZE GetDesiredSize() const override { return SIZE {320, 180}; }
    // The view is created once; later calls return the same window and ignore the rectangle.
    HWND CreateView(HWND hParent, const RECT& rc) override
    {
        if (!m_hView)
            m_hView = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc.left, rc.top,
                                     rc.right - rc.left, rc.bottom - rc.top, hParent, nullptr, nullptr, nullptr);
        return m_hView;
    }
};

class XamlDialogTest : public ControlScriptTest
{
protected:
    void SetUp() override
    {
        ControlScriptTest::SetUp();
        UseScript("xamldialog", kXamlScript);
        // Components live in the thread's apartment, as at the program's start-up.
        OleInitialize(nullptr);
        // The class must be registered before it can be activated by name on the next line. The
        // cast makes the lambda return the base pointer.
        KvRegisterActivatableClass(kPageClass, [] { return static_cast<IKvXamlElement*>(new GuideStepPage); });
        m_pPage = KvActivateInstance(kPageClass);
        ASSERT_NE(m_pPage, nullptr);
    }
    void TearDown() override
    {
        // The pointer is null when activation failed, as TearDown runs even then. The page is
        // released before its class is unregistered and the thread's apartment is closed.
        if (m_pPage)
            m_pPage->Release();
        KvUnregisterActivatableClass(kPageClass);
        OleUninitialize();
        ControlScriptTest::TearDown();
    }
    IKvXamlElement* m_pPage = nullptr;
};

TEST_F(XamlDialogTest, ComponentClassesAreActivatedByName)
{
    EXPECT_TRUE(KvIsClassRegistered(kPageClass));
    // A name already taken is refused, and the first factory stays.
    EXPECT_FALSE(KvRegisterActivatableClass(kPageClass, [] { return new IKvXamlElement; }));
    EXPECT_EQ(KvActivateInstance(L"KapViewer.Tests.Missing"), nullptr);
    ASSERT_NE(m_pPage->FindName(L"FinishButton"), nullptr);
    EXPECT_EQ(m_pPage->FindName(L"Nothing"), nullptr);
}

TEST_F(XamlDialogTest, ClickingAnEndButtonEndsWithItsResult)
{
    CXamlDialog dlg(m_pPage, "Roof guide");
    dlg.vAddEndButton(m_pPage->FindName(L"NextButton"), 1099);
    dlg.vAddEndButton(m_pPage->FindName(L"FinishButton"), 1100);
    // The script is queued first and runs while DoModal is waiting, so the checks inside see the
    // dialog open at the page's size.
    CKvTestDriver::AnswerDialog(1882, [this](CKvDialogScript& s) {
        EXPECT_EQ(s.GetCaption(), CString("Roof guide"));
        CRect rcClient;
        s.GetDialog()->GetClientRect(rcClient);
        EXPECT_EQ(rcClient.Width(), 320);
        EXPECT_EQ(rcClient.Height(), 180);
        ASSERT_NE(m_pPage->GetView(), nullptr);
        // The click ends the dialog with the number registered for this button, 1100, and not with
        // the 1099 of the other.
        m_pPage->FindName(L"FinishButton")->RaiseClick();
    });
    EXPECT_EQ(dlg.DoModal(), 1100);
}

TEST_F(XamlDialogTest, EscapeInThePageEndsWithTheKeysResultUnlessTheCallbackTakesIt)
{
    {
        CXamlDialog dlg(m_pPage, "Step");
        dlg.vAddEndKey(VK_ESCAPE, 1102);
        CKvTestDriver::AnswerDialog(1882, [this](CKvDialogScript& s) {
            // The focus is put in the page's edit box, so the key arrives at a child of the page
            // and not at the dialog itself.
            SetFocus(m_pPage->GetView());
            s.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), 1102);
    }
    CXamlDialog dlg(m_pPage, "Step");
    dlg.vAddEndKey(VK_ESCAPE, 1102);
    int nCalls = 0;
    // Returning true means the key has been taken: the dialog stays open and the 1102 registered
    // for Escape is not used.
    dlg.m_fnEscape = [&nCalls] {
        ++nCalls;
        return true;
    };
    CKvTestDriver::AnswerDialog(1882, [&, this](CKvDialogScript& s) {
        SetFocus(m_pPage->GetView());
        s.PressKey(VK_ESCAPE);
        EXPECT_FALSE(s.IsEnded());
        EXPECT_EQ(nCalls, 1);
        m_pPage->FindName(L"NextButton")->RaiseClick(); // no end button: nothing happens
        EXPECT_FALSE(s.IsEnded());
        // Nothing has ended the dialog so far, so the script does, with a number that no button or
        // key here would give.
        s.End(1101);
    });
    EXPECT_EQ(dlg.DoModal(), 1101);
}

TEST_F(XamlDialogTest, ThePageIsReleasedWithTheDialog)
{
    // An extra reference makes the count readable at the end. A dialog that kept its reference
    // would leave Release returning 2 instead of 1; the last reference is dropped in TearDown.
    m_pPage->AddRef();
    {
        CXamlDialog dlg(m_pPage, "Step");
        CKvTestDriver::AnswerDialog(1882, [](CKvDialogScript& s) { s.End(1100); });
        EXPECT_EQ(dlg.DoModal(), 1100);
    }
    // Two references left: the fixture's and the one taken above.
    EXPECT_EQ(m_pPage->Release(), 1u);
}

} // namespace
