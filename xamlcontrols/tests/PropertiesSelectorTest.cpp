// The page selector opens, switches and collapses the properties pane, tells
// the host each time it sets the pane's visibility, and keeps the latest
// edited properties of each kind; the pane frame hands edits to every
// listener in order, whatever one of them does.
#include "XamlTestSupport.h"

#include "xamlcontrols/QelBrelXamlControls.h"
#include "xamlcontrols/panes/KapPropertiesPaneFrame.h"

using namespace xamltest;
using namespace QelBrelXamlControls;

namespace {

// Runs the real page selector and pane frame with a small pane class registered under this name. A
// tab click or ShowPage makes the selector navigate the frame, and TestPane keeps the text it
// receives, so shown tells which properties arrived. Edits take the way back:
// RaisePropertiesChanged on the frame reaches its listeners, and a selector given that frame keeps
// the text for the next opening. The class has to be registered before a navigation can create it,
// which the fixture sees to.
const wchar_t* const kPane = L"KapViewer.Tests.PropertiesPane";

// A pane of the test's own: it keeps the text it was navigated with.
class TestPane : public IKvXamlElement, public IKvNavigationPage
{
public:
    TestPane() : IKvXamlElement(KvXamlKind::Page) {}
    void OnNavigatedTo(const KvNavigationParameter& p) override
    {
        // The navigation parameter can hold other types than text. get_if gives null for those,
        // and the pane refuses them with an error instead of showing empty properties.
        const std::wstring* pText = std::get_if<std::wstring>(&p);
        if (!pText)
            throw CKvHResultError(E_INVALIDARG);
        strText = *pText;
    }
    std::wstring strText;
};

class PropertiesSelector : public XamlTest
{
protected:
    void SetUp() override
    {
        XamlTest::SetUp();
        // The factory makes a new pane for each activation. The cast picks the element base out of
        // the two bases TestPane has.
        KvRegisterActivatableClass(kPane, [] { return static_cast<IKvXamlElement*>(new TestPane); });
    }
    void TearDown() override
    {
        KvUnregisterActivatableClass(kPane);
        XamlTest::TearDown();
    }
    static std::wstring shown(IKvXamlElement* pFrame)
    {
        auto* p = dynamic_cast<TestPane*>(pFrame->GetContent());
        return p ? p->strText : L"<none>";
    }
};

TEST_F(PropertiesSelector, FrameHandsEditsToEveryListenerInOrder)
{
    Instance frame(L"KapPropertiesPaneFrame");
    auto* pFrame = frame.as<IKapPropertiesPaneFrame>();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(KvXamlKind::Frame));
    std::vector<std::wstring> seen;
    IKvXamlElement* pSeenSender = nullptr;
    // This listener fails on both edits and yet stays registered, and its failure does not keep
    // the later listeners from their turn.
    pFrame->AddPropertiesChanged([&](IKvXamlElement* pSender, const std::wstring& s) {
        pSeenSender = pSender;
        seen.push_back(L"1:" + s);
        throw CKvHResultError(E_FAIL);
    });
    const KvEventToken gone = pFrame->AddPropertiesChanged([&](IKvXamlElement*, const std::wstring&) {
        seen.push_back(L"gone");
        // This error means that the listener's side has gone, so the frame drops it. That is why
        // the expected list holds "gone" once, after the first edit, while the other two appear
        // twice.
        throw CKvHResultError(RPC_E_DISCONNECTED);
    });
    (void)gone;
    pFrame->AddPropertiesChanged([&](IKvXamlElement*, const std::wstring& s) { seen.push_back(L"3:" + s); });
    IKvXamlElement pane(KvXamlKind::Page);
    pFrame->RaisePropertiesChanged(&pane, L"{}");
    pFrame->RaisePropertiesChanged(&pane, L"{\"a\":1}");
    EXPECT_EQ(pSeenSender, &pane);
    EXPECT_EQ(seen, (std::vector<std::wstring> {L"1:{}", L"gone", L"3:{}", L"1:{\"a\":1}", L"3:{\"a\":1}"}));

    // The focus goes to the user control around the frame's border only.
    pFrame->ReleaseFocus();
    IKvXamlElement control(KvXamlKind::UserControl), border(KvXamlKind::Border);
    // Both elements stand on the stack. The extra references keep the tree from deleting them, and
    // they are taken apart again before they go out of scope.
    control.AddRef();
    border.AddRef();
    control.SetContent(&border);
    border.SetContent(frame.p);
    pFrame->ReleaseFocus();
    EXPECT_TRUE(control.HasElementFocus());
    border.SetContent(nullptr);
    control.SetContent(nullptr);
}

TEST_F(PropertiesSelector, TabsOpenSwitchAndCollapseThePane)
{
    Instance frame(L"KapPropertiesPaneFrame");
    Instance selector(L"KapPropertiesPageSelector");
    auto* pSel = selector.as<IKapPropertiesPageSelector>();
    ASSERT_NE(pSel, nullptr);
    // An element of the frame kind is not enough: SetFrame needs the pane frame's interface and
    // otherwise returns E_NOINTERFACE.
    IKvXamlElement notAFrame(KvXamlKind::Frame);
    EXPECT_EQ(pSel->SetFrame(&notAFrame), E_NOINTERFACE);
    ASSERT_EQ(pSel->SetFrame(frame.p), S_OK);
    std::vector<bool> events;
    pSel->AddPaneVisibilityChanged([&](IKvXamlElement*, bool bCollapsed) { events.push_back(bCollapsed); });

    // A page without a numeric type id is accepted but makes no tab and no event, so the first
    // child of the grid below is Walls. Text that is no JSON object is refused.
    EXPECT_EQ(pSel->AddPage(L"None", kPane, L"{\"$VAR_OBJ_TYPEID\":\"2\"}"), S_OK);
    EXPECT_EQ(pSel->AddPage(L"None", kPane, L"{}"), S_OK);
    EXPECT_EQ(pSel->AddPage(L"Bad", kPane, L"[]"), WEB_E_INVALID_JSON_STRING);
    EXPECT_TRUE(events.empty());
    const std::wstring strWall = L"{\"$VAR_OBJ_TYPEID\":2,\"$VAR_OBJ_TYPE\":\"Wall\"}";
    const std::wstring strTruss = L"{\"$VAR_OBJ_TYPEID\":4.7}";
    ASSERT_EQ(pSel->AddPage(L"Walls", kPane, strWall), S_OK);
    ASSERT_EQ(pSel->AddPage(L"Trusses", kPane, strTruss), S_OK);
    // Each page with a type id announces the pane as not collapsed, hence two times false. No page
    // is open yet, so the current id is still 0.
    EXPECT_EQ(events, (std::vector<bool> {false, false}));
    EXPECT_EQ(pSel->CurrentTypeId(), 0);
    auto* pSelector = selector.as<KapPropertiesPageSelector>();
    IKvXamlElement* pWallTab = pSelector->pPagesGrid()->GetChildren()[0];
    IKvXamlElement* pTrussTab = pSelector->pPagesGrid()->GetChildren()[1];
    EXPECT_EQ(pWallTab->GetValue(L"ToolTip"), KvXamlValue(std::wstring(L"Walls")));

    // ShowPage takes the type id, not the position of the tab: 2 opens Walls, the first tab.
    pSel->ShowPage(2);
    EXPECT_EQ(shown(frame.p), strWall);
    EXPECT_EQ(pSel->CurrentTypeId(), 2);
    EXPECT_EQ(pWallTab->GetContent()->GetChildren().size(), 2u);  // caption and marker
    pTrussTab->RaiseClick();
    EXPECT_EQ(shown(frame.p), strTruss);
    EXPECT_EQ(pWallTab->GetContent()->GetChildren().size(), 1u);
    pTrussTab->RaiseClick();  // the current tab collapses the pane
    EXPECT_EQ(frame->GetVisibility(), KvVisibility::Collapsed);
    EXPECT_EQ(pTrussTab->GetContent()->GetValue(L"RotateTransform"), KvXamlValue(-90.0));
    EXPECT_EQ(events.back(), true);

    // An edit reported through the frame is what the tab opens next.
    const std::wstring strEdited = L"{\"$VAR_OBJ_TYPEID\":2,\"$VAR_EDITED\":1}";
    // The edit carries type id 2 while Trusses is the current page, so it is filed under the id in
    // its text and not under the open tab. The text that follows is no JSON and must neither throw
    // nor replace it.
    frame.as<IKapPropertiesPaneFrame>()->RaisePropertiesChanged(frame->GetContent(), strEdited);
    frame.as<IKapPropertiesPaneFrame>()->RaisePropertiesChanged(frame->GetContent(), L"not json");
    pWallTab->RaiseClick();
    EXPECT_EQ(frame->GetVisibility(), KvVisibility::Visible);
    EXPECT_EQ(events.back(), false);
    EXPECT_EQ(shown(frame.p), strEdited);
    EXPECT_EQ(pSel->CurrentTypeId(), 2);

    pSel->ClearPages();
    EXPECT_EQ(pSel->CurrentTypeId(), 0);
    EXPECT_TRUE(pSelector->pPagesGrid()->GetChildren().empty());
    pSel->ShowPage(2);  // unknown now: nothing
    // Clearing the pages empties the tabs and the current id but leaves the frame's content, so
    // the last pane shown is still there.
    EXPECT_EQ(shown(frame.p), strEdited);
    EXPECT_EQ(pSel->SetFrame(nullptr), S_OK);
}

} // namespace
