// What assistive tools learn of a window: its children by number from 1,
// where they lie and their names; a window that enables its own
// accessibility is asked by the toolkit itself, one that does not is not.
#include "TestApp.h"

#include "platform/afx/ui/AfxCtrl.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAccessible>
#include <QString>

#include <gtest/gtest.h>

namespace kv_accessibilitytest {

// A window that counts how often it is asked and can give answers unlike the defaults, so a test
// can tell who answered. The count goes up before the choice, so questions passed on to CWnd are
// counted too.
class AccHost : public CWnd
{
public:
    bool m_bOwnAnswers = false;
    int m_nAsked = 0;
    HRESULT get_accChildCount(long* pcount) override
    {
        ++m_nAsked;
        if (!m_bOwnAnswers)
            return CWnd::get_accChildCount(pcount);
        *pcount = 7;
        return S_OK;
    }
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override
    {
        ++m_nAsked;
        // Only the window itself gets the special name; a child's number still goes to the default
        // answer.
        if (!m_bOwnAnswers || varChild.lVal != CHILDID_SELF)
            return CWnd::get_accName(varChild, pszName);
        *pszName = SysAllocString(u"Own list");
        return S_OK;
    }
};

VARIANT vChild(LONG n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// Gives a null string when the call fails, which compares unequal to a real name such as "Second".
// On success the caller owns the BSTR, so it is copied and freed here.
QString strName(CWnd& wnd, LONG nChild)
{
    BSTR name = nullptr;
    if (wnd.get_accName(vChild(nChild), &name) != S_OK)
        return QString();
    const QString str = QString::fromUtf16(name, int(SysStringLen(name)));
    SysFreeString(name);
    return str;
}

class AccessibilityTest : public ::testing::Test
{
protected:
    void Make(AccHost& host, bool bEnable)
    {
        // Enabled before the window is created, so the setting is already in place when the
        // toolkit first learns of the window.
        if (bEnable)
            host.EnableActiveAccessibility();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                  nullptr, 0));
    }
    void TearDown() override
    {
        // A test may create only one of the two hosts, hence the check. The buttons are child
        // windows and go with m_host.
        for (AccHost* p : {&m_host, &m_plain})
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
    }
    AccHost m_host, m_plain;
    CButton m_first, m_second;
};

TEST_F(AccessibilityTest, TheDefaultsNameTheChildrenWhereTheyLie)
{
    Make(m_host, true);
    ASSERT_TRUE(m_first.Create("First", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40), &m_host, 201));
    ASSERT_TRUE(m_second.Create("Second", WS_CHILD | WS_VISIBLE, CRect(10, 60, 90, 90), &m_host, 202));
    long nCount = 0;
    ASSERT_EQ(m_host.get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);

    CRect rcSecond;
    m_second.GetWindowRect(&rcSecond);
    VARIANT hit;
    ASSERT_EQ(m_host.accHitTest(rcSecond.CenterPoint().x, rcSecond.CenterPoint().y, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_I4);
    // The test does not fix which number the second button has; it takes the number from the hit
    // and checks it through the name and the place.
    ASSERT_GE(hit.lVal, 1);
    EXPECT_EQ(strName(m_host, hit.lVal), QString("Second"));
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(m_host.accLocation(&x, &y, &cx, &cy, hit), S_OK);
    // accLocation gives a width and a height, so the right and bottom edges are computed: a left
    // edge of 10 and a width of 80 give 90.
    EXPECT_EQ(CRect(int(x), int(y), int(x + cx), int(y + cy)), rcSecond);
    // Starts as a non-null value that is never followed, so the null check below proves that the
    // call cleared it.
    IDispatch* pChild = reinterpret_cast<IDispatch*>(&m_host);
    EXPECT_EQ(m_host.get_accChild(hit, &pChild), S_FALSE) << "an element of the window, not an object";
    EXPECT_EQ(pChild, nullptr);

    CRect rcHost;
    m_host.GetWindowRect(&rcHost);
    // The point (200, 150) lies inside the 300 by 200 host but right of both buttons, which end at
    // x = 90.
    ASSERT_EQ(m_host.accHitTest(rcHost.left + 200, rcHost.top + 150, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF) << "on the window between its children";
    EXPECT_EQ(m_host.accHitTest(rcHost.right + 50, rcHost.top, &hit), S_FALSE);
    EXPECT_EQ(hit.vt, VT_EMPTY);

    const struct
    {
        // With two children, 3 is the first number past the end; the last row holds no VT_I4 value
        // at all.
        const char* pszName;
        VARIANT v;
    } aBad[] = {{"no such child", vChild(3)}, {"a number below 0", vChild(-1)}, {"no number", VARIANT{}}};
    for (const auto& c : aBad)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(m_host.accLocation(&x, &y, &cx, &cy, c.v), E_INVALIDARG);
        EXPECT_EQ(m_host.get_accChild(c.v, &pChild), E_INVALIDARG);
        BSTR name = nullptr;
        EXPECT_EQ(m_host.get_accName(c.v, &name), E_INVALIDARG);
        EXPECT_EQ(name, nullptr);
    }
}

TEST_F(AccessibilityTest, TheToolkitAsksOnlyAWindowThatEnabledItsOwnAnswers)
{
    // Both hosts are ready to answer 7, so the plain one's count of 0 can only come from the
    // toolkit not asking it.
    m_host.m_bOwnAnswers = m_plain.m_bOwnAnswers = true;
    Make(m_host, true);
    Make(m_plain, false);
    QAccessibleInterface* pOwn = QAccessible::queryAccessibleInterface(kvui::widgetOf(m_host.m_hWnd));
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(pOwn->childCount(), 7);
    EXPECT_EQ(pOwn->text(QAccessible::Name), QString("Own list"));
    // One question for the child count and one for the name: getting the interface asked nothing
    // by itself.
    EXPECT_EQ(m_host.m_nAsked, 2);
    QAccessibleInterface* pPlain = QAccessible::queryAccessibleInterface(kvui::widgetOf(m_plain.m_hWnd));
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(pPlain->childCount(), 0);
    EXPECT_EQ(m_plain.m_nAsked, 0);
}

} // namespace kv_accessibilitytest
