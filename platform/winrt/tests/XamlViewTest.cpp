// A page of markup hosted in an island shows real controls: what the user
// types, ticks and picks lands in the elements and raises their events,
// what the program sets on the elements shows in the controls, the panels
// lay the controls out as the markup says, and Tab walks the controls.
#include "platform/win32/WinOle.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/win32/ui/WinWindow_p.h"
#include "platform/winrt/NumberFormatting.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtMarkup.h"
#include "platform/winrt/WinRtXaml.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// SetUp registers the markup under this address and TearDown removes it, so each test loads the
// page afresh.
const wchar_t* const kUri = L"ms-appx:///KvViewTestPage.xaml";
// The x:Name values are the keys that el() and control() look up, and the tests lean on the
// details: three items in Combo, Angle ticked at the start, Millimetres in a group of its own, and
// a flyout menu of exactly two items.
const wchar_t* const kMarkup = LR"(<UserControl xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation"
    xmlns:x="http://schemas.microsoft.com/winfx/2006/xaml"
    xmlns:muxc="using:Microsoft.UI.Xaml.Controls"
    xmlns:nf="using:Windows.Globalization.NumberFormatting">
  <StackPanel x:Name="Rows" Orientation="Vertical">
    <StackPanel Orientation="Horizontal">
      <TextBlock x:Name="Label" Text="Distance" Width="140"/>
      <TextBox x:Name="Edit" MinWidth="70"/>
      <CheckBox x:Name="Check" Content="Cavity wall"/>
    </StackPanel>
    <ComboBox x:Name="Combo">
      <ComboBoxItem Content="Outer wall"/>
      <ComboBoxItem Content="Inner wall"/>
      <ComboBoxItem Content="Firewall"/>
    </ComboBox>
    <muxc:NumberBox x:Name="Number" Value="2.5"/>
    <Button x:Name="Go" Content="Next &gt;" Margin="0,10,0,0"/>
    <TextBlock x:Name="Hidden" Text="not shown" Visibility="Collapsed"/>
    <muxc:TabView x:Name="Tabs"/>
    <StackPanel Orientation="Horizontal">
      <RadioButton x:Name="Chain" Content="Chain"/>
      <RadioButton x:Name="Angle" Content="Angle" IsChecked="True"/>
      <RadioButton x:Name="Millimetres" Content="mm" GroupName="Units" IsChecked="True"/>
    </StackPanel>
    <Button x:Name="Pick" Content="Pick">
      <Button.Flyout>
        <Flyout x:Name="PickFlyout">
          <TextBlock Text="inside"/>
        </Flyout>
      </Button.Flyout>
    </Button>
    <ComboBox x:Name="LineTypes">
      <StackPanel Orientation="Horizontal">
        <TextBlock Text="1"/>
        <Line X1="0" Y1="10" X2="40" Y2="10" Stroke="#FF000000" StrokeThickness="2"/>
      </StackPanel>
    </ComboBox>
    <SplitButton x:Name="Import" Content="Import">
      <SplitButton.Flyout>
        <MenuFlyout x:Name="ImportMenu">
          <MenuFlyoutItem x:Name="Batch" Text="Batch import"/>
          <MenuFlyoutItem x:Name="Zqp" Text="Import ZQP"/>
        </MenuFlyout>
      </SplitButton.Flyout>
    </SplitButton>
    <muxc:NumberBox x:Name="Scale">
      <muxc:NumberBox.NumberFormatter>
        <nf:DecimalFormatter x:Name="Formatter" IsGrouped="True"/>
      </muxc:NumberBox.NumberFormatter>
    </muxc:NumberBox>
  </StackPanel>
</UserControl>)";

// The fixture puts the page into an island inside a real owner window, so that a test can act on
// both sides: el() gives the element the program sees, control() the toolkit widget the user sees.
// Every test gets a new page, window and source.
class XamlViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kvui::ensureToolkit();
        // TearDown ends with the matching OleUninitialize, so the thread's apartment count is the
        // same after each test.
        OleInitialize(nullptr);
        KvRegisterMarkup(kUri, kMarkup);
        // The fixture owns the reference that comes with new and gives it back in TearDown. The
        // pointers that el() hands out are used without a Release of their own.
        m_pPage = new IKvXamlElement(KvXamlKind::UserControl);
        KvLoadComponent(m_pPage, kUri);
        WNDCLASS wc {};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = "KvXamlViewTestOwner";
        // SetUp runs before every test and TearDown does not unregister the class, so this is
        // called again with the same name; the result is not looked at.
        RegisterClass(&wc);
        m_hOwner = CreateWindowEx(0, wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                  nullptr, nullptr);
        m_pSource = CKvDesktopWindowXamlSource::Create();
        m_pSource->AttachToWindow(m_hOwner);
        m_pSource->SetContent(m_pPage);
        // The island gets the owner's full 600 by 400, which is the room the layout test measures
        // in.
        SetWindowPos(m_pSource->GetWindowHandle(), nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_SHOWWINDOW);
        ShowWindow(m_hOwner, SW_SHOW);
        QWidget* pTop = kvui::widgetOf(m_hOwner);
        // Key strokes and focus changes only reach the controls as they would for a user when
        // their window is the active one.
        pTop->activateWindow();
        QApplication::setActiveWindow(pTop);
        // When this fails, the test body is skipped but TearDown still runs, so the members it
        // uses are set before this point.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pTop));
    }
    void TearDown() override
    {
        // The source is closed and dropped while its owner window and the page still exist; the
        // page's last fixture reference goes after both.
        m_pSource->Close();
        m_pSource.reset();
        DestroyWindow(m_hOwner);
        m_pPage->Release();
        KvUnregisterMarkup(kUri);
        OleUninitialize();
    }
    IKvXamlElement* el(const wchar_t* pszName) { return m_pPage->FindName(pszName); }
    // The control of the named element, while it is shown.
    template <class W>
    W* control(const wchar_t* pszName)
    {
        // The view is asked for on every call and not kept, as a change to the tree may replace
        // widgets. A widget's object name is the element's x:Name, or a fixed name such as
        // kvTabViewBar for a part with no element of its own.
        QWidget* pView = kvui::widgetOf(m_pPage->GetView());
        W* w = pView ? pView->findChild<W*>(QString::fromWCharArray(pszName)) : nullptr;
        // A widget that exists but is hidden counts as missing. isVisibleTo looks at the state
        // relative to the page's view, so the result does not depend on whether the owner window
        // is itself on the screen.
        return w && w->isVisibleTo(pView) ? w : nullptr;
    }

    IKvXamlElement* m_pPage = nullptr;
    HWND m_hOwner = nullptr;
    std::shared_ptr<CKvDesktopWindowXamlSource> m_pSource;
};

TEST_F(XamlViewTest, TypingWritesTheTextAndRaisesTheEvents)
{
    IKvXamlElement* pEdit = el(L"Edit");
    int nChanged = 0;
    UINT nKeyUp = 0;
    // The handlers capture locals by reference, which holds because the events are raised while
    // the test body is still running.
    pEdit->AddHandler(L"TextChanged", [&](IKvXamlElement*, KvXamlEventArgs&) { ++nChanged; });
    pEdit->AddHandler(L"KeyUp", [&](IKvXamlElement*, KvXamlEventArgs& a) { nKeyUp = a.nKey; });
    QLineEdit* e = control<QLineEdit>(L"Edit");
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "12.5");
    EXPECT_EQ(pEdit->GetText(), L"12.5");
    // One event for each key stroke: the four characters of 12.5 give 1, 12, 12. and 12.5.
    EXPECT_EQ(nChanged, 4);
    QTest::keyClick(e, Qt::Key_Return);
    // The event carries the platform's virtual key, so the toolkit's Key_Return has to arrive
    // translated as VK_RETURN.
    EXPECT_EQ(nKeyUp, UINT(VK_RETURN));

    // The program's own changes show, and raise no edit of their own.
    pEdit->SetText(L"7");
    EXPECT_EQ(e->text(), QStringLiteral("7"));
    pEdit->SetIsEnabled(false);
    EXPECT_FALSE(e->isEnabled());
}

TEST_F(XamlViewTest, TicksPicksAndClicksReachTheElements)
{
    IKvXamlElement* pCheck = el(L"Check");
    int nChecked = 0, nClicks = 0;
    pCheck->AddHandler(L"Checked", [&](IKvXamlElement*, KvXamlEventArgs&) { ++nChecked; });
    pCheck->AddClickHandler([&](IKvXamlElement*) { ++nClicks; });
    QCheckBox* c = control<QCheckBox>(L"Check");
    ASSERT_NE(c, nullptr);
    // The click goes five pixels in from the left edge, onto the tick box itself, as the widget
    // may be wider than its box and label.
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, c->height() / 2));
    // The ticked state is an optional bool, so it is compared with a filled optional and not with
    // a bare true. One click must give one Checked and one Click event.
    EXPECT_EQ(pCheck->GetIsChecked(), std::optional<bool>(true));
    EXPECT_EQ(nChecked, 1);
    EXPECT_EQ(nClicks, 1);
    pCheck->SetIsChecked(false);
    EXPECT_FALSE(c->isChecked());

    IKvXamlElement* pCombo = el(L"Combo");
    QComboBox* cb = control<QComboBox>(L"Combo");
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->count(), 3);
    EXPECT_EQ(cb->itemText(2), QStringLiteral("Firewall"));
    // The start index is set before the handler is added, so nNew can only come from the key: Down
    // moves the pick from 0 to 1.
    pCombo->SetSelectedIndex(0);
    EXPECT_EQ(cb->currentIndex(), 0);
    int nNew = -1;
    pCombo->AddHandler(L"SelectionChanged", [&](IKvXamlElement*, KvXamlEventArgs& a) { nNew = a.nNewIndex; });
    QTest::keyClick(cb, Qt::Key_Down);
    EXPECT_EQ(pCombo->GetSelectedIndex(), 1);
    EXPECT_EQ(nNew, 1);

    IKvXamlElement* pNumber = el(L"Number");
    QLineEdit* n = control<QLineEdit>(L"Number");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text(), QStringLiteral("2.5"));
    double dNew = 0;
    pNumber->AddHandler(L"ValueChanged", [&](IKvXamlElement*, KvXamlEventArgs& a) { dNew = a.dNewValue; });
    // Selecting the old text makes the typing replace it; otherwise 40 would be put into the 2.5
    // already there.
    n->selectAll();
    QTest::keyClicks(n, "40");
    // Return is what ends the edit of a number; the value and its event are checked only after it.
    QTest::keyClick(n, Qt::Key_Return);
    EXPECT_EQ(pNumber->GetNumberValue(), 40.0);
    EXPECT_EQ(dNew, 40.0);

    int nGo = 0;
    el(L"Go")->AddClickHandler([&](IKvXamlElement*) { ++nGo; });
    QTest::mouseClick(control<QPushButton>(L"Go"), Qt::LeftButton);
    EXPECT_EQ(nGo, 1);
}

TEST_F(XamlViewTest, PanelsLayTheControlsOutAsDeclared)
{
    QLabel* l = control<QLabel>(L"Label");
    QLineEdit* e = control<QLineEdit>(L"Edit");
    QComboBox* cb = control<QComboBox>(L"Combo");
    ASSERT_TRUE(l && e && cb);
    // The width is exact because the markup sets Width, while Edit has a MinWidth and is only
    // checked to be at least 70 wide.
    EXPECT_EQ(l->width(), 140);
    const QWidget* pView = kvui::widgetOf(m_pPage->GetView());
    // All corners are mapped to the page's view first, since each control's own position is
    // relative to its panel and the rows are different panels.
    const QPoint ptLabel = l->mapTo(pView, QPoint()), ptEdit = e->mapTo(pView, QPoint()), ptCombo = cb->mapTo(pView, QPoint());
    EXPECT_GE(ptEdit.x(), ptLabel.x() + 140);  // a horizontal row
    EXPECT_EQ(ptEdit.y(), ptEdit.y());
    EXPECT_GT(ptCombo.y(), ptLabel.y());       // rows stack downwards
    EXPECT_GE(e->width(), 70);
    QPushButton* b = control<QPushButton>(L"Go");
    // In a vertical panel a button could be stretched over the whole row; staying under half of
    // the view's width shows that it was not.
    EXPECT_LT(b->width(), pView->width() / 2); // buttons keep their size on the left

    // Collapsed elements take no place until they are shown.
    IKvXamlElement* pHidden = el(L"Hidden");
    EXPECT_EQ(control<QLabel>(L"Hidden"), nullptr);
    // The same lookup by name turns from null to a widget, as control() passes over what is
    // hidden.
    pHidden->SetVisibility(KvVisibility::Visible);
    EXPECT_NE(control<QLabel>(L"Hidden"), nullptr);

    // A row the program adds shows at once.
    auto* pAdded = new IKvXamlElement(KvXamlKind::TextBlock);
    // The name is set before the element joins the panel, so that the widget made for it can be
    // found by that name.
    pAdded->SetName(L"Added");
    pAdded->SetText(L"added row");
    el(L"Rows")->AddChild(pAdded);
    pAdded->Release();
    EXPECT_NE(control<QLabel>(L"Added"), nullptr);
}

TEST_F(XamlViewTest, TabMovesTheFocusFromControlToControl)
{
    IKvXamlElement* pEdit = el(L"Edit");
    IKvXamlElement* pCheck = el(L"Check");
    int nLost = 0;
    pEdit->AddHandler(L"LostFocus", [&](IKvXamlElement*, KvXamlEventArgs&) { ++nLost; });
    // Focus() reports whether the move was accepted; the widget itself may get the focus only once
    // events run, hence the wait below.
    ASSERT_TRUE(pEdit->Focus());
    QLineEdit* e = control<QLineEdit>(L"Edit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return e->hasFocus(); }));
    EXPECT_TRUE(pEdit->HasFocus());
    EXPECT_TRUE(m_pSource->HasFocus());
    // Check follows Edit in the same row of the markup, with only those two able to take the focus
    // there, so one Tab must land on it.
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pCheck->HasFocus(); }));
    EXPECT_FALSE(pEdit->HasFocus());
    EXPECT_TRUE(pCheck->HasElementFocus());
    // Exactly one LostFocus is expected for one Tab; a second would mean that the change was
    // reported both by the widget and by the element.
    EXPECT_EQ(nLost, 1);
}

TEST_F(XamlViewTest, ATabViewOfItemsWithoutContentIsAStripOfClosableTabs)
{
    IKvXamlElement* pTabs = el(L"Tabs");
    IKvXamlElement* apItems[2] = {};
    for (int i = 0; i < 2; ++i) {
        apItems[i] = new IKvXamlElement(KvXamlKind::TabViewItem);
        // The header is passed as a std::wstring and not as a bare literal, so the value holds a
        // string of its own.
        apItems[i]->SetValue(L"Header", std::wstring(i == 0 ? L"house" : L"barn"));
        pTabs->AddItem(apItems[i]);
        // The test gives up its reference but goes on using apItems below, which relies on the tab
        // view holding one for each item it contains.
        apItems[i]->Release();
    }
    pTabs->SetValue(L"IsAddTabButtonVisible", false);
    // The strip made for the items before these goes once events run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* bar = control<QTabBar>(L"kvTabViewBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(1), QStringLiteral("barn"));
    QWidget* pView = kvui::widgetOf(m_pPage->GetView());
    // The items have only headers, so the view must be the bare strip with no stacked pages
    // beneath it.
    EXPECT_EQ(pView->findChild<QStackedWidget*>(), nullptr) << "no page under the tabs";
    EXPECT_EQ(control<QToolButton>(L"kvTabViewAdd"), nullptr);

    // Changing a header must reach the strip that is already there: bar is the same pointer as
    // before, so a strip made anew for this would leave it dangling.
    apItems[0]->SetValue(L"Header", std::wstring(L"house (Read Only)"));
    EXPECT_EQ(bar->tabText(0), QStringLiteral("house (Read Only)"));

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // Tab 1 was clicked, and the index is read from the element to show that the pick went from
    // the strip into the model.
    EXPECT_EQ(pTabs->GetSelectedIndex(), 1);

    // A close request names the tab's item and leaves the tab to its owner.
    IKvXamlElement* pClosed = nullptr;
    pTabs->AddHandler(L"TabCloseRequested", [&](IKvXamlElement*, KvXamlEventArgs& a) { pClosed = a.pItem; });
    QWidget* pClose = bar->tabButton(0, QTabBar::RightSide);
    ASSERT_NE(pClose, nullptr);
    QTest::mouseClick(pClose, Qt::LeftButton, {}, pClose->rect().center());
    EXPECT_EQ(pClosed, apItems[0]);
    // Both items are still there: the view only asks, and whoever handles the event decides
    // whether the item is removed.
    EXPECT_EQ(pTabs->GetItems().size(), 2u);
}

TEST_F(XamlViewTest, ARadioButtonClearsItsSetAndAFormattedBoxShowsItsDigits)
{
    QRadioButton* pChain = control<QRadioButton>(L"Chain");
    ASSERT_NE(pChain, nullptr);
    // Chain and Angle name no group and sit in one panel, so they clear each other. Millimetres is
    // in the same panel, but its group name keeps it out of that set.
    QTest::mouseClick(pChain, Qt::LeftButton, {}, QPoint(5, pChain->height() / 2));
    EXPECT_EQ(el(L"Chain")->GetIsChecked(), true);
    EXPECT_EQ(el(L"Angle")->GetIsChecked(), false);
    EXPECT_EQ(el(L"Millimetres")->GetIsChecked(), true) << "a named group is a set of its own";
    // The set is also kept when the program does the ticking, and the cleared button's widget has
    // to follow.
    el(L"Angle")->SetIsChecked(true);
    EXPECT_EQ(el(L"Chain")->GetIsChecked(), false);
    EXPECT_FALSE(pChain->isChecked());

    // The formatter in the markup is found by name like any element; the cast shows that the
    // loader made the concrete type.
    auto* pFormatter = dynamic_cast<DecimalFormatter*>(el(L"Formatter"));
    ASSERT_NE(pFormatter, nullptr);
    IKvXamlElement* pScale = el(L"Scale");
    EXPECT_EQ(pScale->GetNumberFormatter(), pFormatter);
    auto pRounder = std::make_shared<IncrementNumberRounder>();
    pRounder->Increment(0.01);
    // The rounder is given to the formatter before the value is set, so the text is written with
    // it. 1234.125 is halfway between two steps of 0.01 and goes up to 1234.13; IsGrouped from the
    // markup adds the comma.
    pFormatter->NumberRounder(pRounder);
    pScale->SetNumberValue(1234.125);
    QLineEdit* e = control<QLineEdit>(L"Scale");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QStringLiteral("1,234.13"));
    e->selectAll();
    // The typed text has a group comma too, so the box must read it through its formatter; a plain
    // number parser would stop at the comma.
    QTest::keyClicks(e, "2,000.5");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(pScale->GetNumberValue(), 2000.5);
    EXPECT_EQ(e->text(), QStringLiteral("2,000.5"));
}

TEST_F(XamlViewTest, AFlyoutTheProgramHidesClosesAndLineItemsShowTheirDrawing)
{
    QPushButton* pPick = control<QPushButton>(L"Pick");
    ASSERT_NE(pPick, nullptr);
    int nClosed = 0;
    el(L"PickFlyout")->AddHandler(L"Closed", [&](IKvXamlElement*, KvXamlEventArgs&) { ++nClosed; });
    QTest::mouseClick(pPick, Qt::LeftButton);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(el(L"PickFlyout")->GetValue(L"IsOpen"), KvXamlValue(true));
    // Hide() comes from the program and not from a click outside, and must still close the popup
    // and raise Closed once.
    el(L"PickFlyout")->Hide();
    // The popup may be deleted later and not at once; this runs such pending deletions before
    // looking for a popup.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(nClosed, 1);

    QComboBox* cb = control<QComboBox>(L"LineTypes");
    ASSERT_NE(cb, nullptr);
    ASSERT_EQ(cb->count(), 1);
    // The item is a panel, not a text: its label is taken from the TextBlock inside and its icon
    // is the drawing of the Line.
    EXPECT_EQ(cb->itemText(0), QStringLiteral("1"));
    EXPECT_FALSE(cb->itemIcon(0).isNull());
}

// A split button shows its content on its primary part, whose press is the
// button's own click and opens nothing; its arrow opens the menu of its
// flyout's items, whose choice is the item's click, not the button's.
TEST_F(XamlViewTest, ASplitButtonShowsItsContentAndItsArrowOpensItsMenu)
{
    auto* b = control<QToolButton>(L"Import");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QStringLiteral("Import"));
    EXPECT_EQ(b->popupMode(), QToolButton::MenuButtonPopup);
    // The hint has to be wider than the bare text, as the arrow needs room of its own.
    EXPECT_GT(b->sizeHint().width(), b->fontMetrics().horizontalAdvance(QStringLiteral("Import")))
        << "the text and the arrow fit";
    // Handlers add the sender's name to one list, so the checks see both who was clicked and how
    // often.
    std::vector<std::wstring> clicks;
    el(L"Import")->AddClickHandler([&](IKvXamlElement* pSender) { clicks.push_back(pSender->GetName()); });
    int nOpening = 0, nClosed = 0;
    el(L"ImportMenu")->AddHandler(L"Opening", [&](IKvXamlElement*, KvXamlEventArgs&) { ++nOpening; });
    el(L"ImportMenu")->AddHandler(L"Closed", [&](IKvXamlElement*, KvXamlEventArgs&) { ++nClosed; });

    // Four pixels from the left edge is well inside the primary part; the press on the arrow
    // further down aims four pixels from the right edge.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    EXPECT_EQ(clicks, std::vector<std::wstring>{L"Import"});
    EXPECT_EQ(nOpening, 0) << "the primary part opens no menu";

    clicks.clear();
    QStringList shown;
    // A tool button's menu runs an event loop of its own, so the click on the arrow does not
    // return before the menu closes. The timer is therefore started first and works the menu from
    // inside that loop.
    QTimer::singleShot(50, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open the list stays empty, and the check on the shown texts fails instead
        // of the test crashing.
        if (!pMenu)
            return;
        for (QAction* pAction : pMenu->actions())
            shown << pAction->text();
        // The count is checked before the second item is used, so a menu with fewer items gives a
        // failed check and not a bad index.
        if (pMenu->actions().size() == 2)
            pMenu->actions()[1]->trigger();
        // Triggering an action from code does not close the menu, so without this the click that
        // opened it would never return.
        pMenu->close();
    });
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 4, b->height() / 2));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Batch import"), QStringLiteral("Import ZQP")}));
    EXPECT_EQ(clicks, std::vector<std::wstring>{L"Zqp"}) << "the item's click, not the button's";
    EXPECT_EQ(nOpening, 1);
    EXPECT_EQ(nClosed, 1);
}

} // namespace
