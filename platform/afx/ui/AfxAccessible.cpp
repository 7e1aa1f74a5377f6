// A window's answers to assistive tools. The toolkit asks its accessible
// interface of a widget; for a window that enabled its own accessibility
// that interface asks the window's operations first, and their defaults
// give the toolkit's own answers for the widget.
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <cstring>

BSTR SysAllocString(const OLECHAR* psz)
{
    if (psz == nullptr)
        return nullptr;
    size_t n = 0;
    while (psz[n] != 0)
        ++n;
    auto* p = new OLECHAR[n + 1];
    std::memcpy(p, psz, (n + 1) * sizeof(OLECHAR));
    return p;
}

void SysFreeString(BSTR bstr) { delete[] bstr; }

UINT SysStringLen(BSTR bstr)
{
    UINT n = 0;
    if (bstr != nullptr)
        while (bstr[n] != 0)
            ++n;
    return n;
}

namespace kvaccessible
{
CWnd* pWindowOf(const QWidget* pWidget)
{
    HWND h = kvui::handleOfWidget(pWidget);
    CWnd* pWnd = h != nullptr ? CWnd::FromHandlePermanent(h) : nullptr;
    return pWnd != nullptr && pWnd->bActiveAccessibility() ? pWnd : nullptr;
}

// The widget's interface, the window's operations asked first.
class CWindowAccessible : public QAccessibleWidget
{
public:
    explicit CWindowAccessible(QWidget* pWidget) : QAccessibleWidget(pWidget) {}

    // The toolkit's own answers, for the window's defaults.
    int nOwnChildCount() const { return QAccessibleWidget::childCount(); }
    QAccessibleInterface* pOwnChildAt(int x, int y) const { return QAccessibleWidget::childAt(x, y); }
    QAccessibleInterface* pOwnChild(int n) const { return QAccessibleWidget::child(n); }
    QRect rcOwn() const { return QAccessibleWidget::rect(); }
    QString strOwnName() const { return QAccessibleWidget::text(QAccessible::Name); }

    int childCount() const override
    {
        long n = 0;
        if (CWnd* pWnd = pWindowOf(widget()); pWnd != nullptr && pWnd->get_accChildCount(&n) == S_OK)
            return int(n);
        return nOwnChildCount();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        CWnd* pWnd = pWindowOf(widget());
        if (pWnd == nullptr)
            return pOwnChildAt(x, y);
        VARIANT v;
        if (pWnd->accHitTest(x, y, &v) != S_OK || v.vt != VT_I4 || v.lVal == CHILDID_SELF)
            return nullptr;
        return child(int(v.lVal) - 1);
    }
    QRect rect() const override
    {
        CWnd* pWnd = pWindowOf(widget());
        long x = 0, y = 0, cx = 0, cy = 0;
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        if (pWnd != nullptr && pWnd->accLocation(&x, &y, &cx, &cy, self) == S_OK)
            return QRect(int(x), int(y), int(cx), int(cy));
        return rcOwn();
    }
    QString text(QAccessible::Text t) const override
    {
        CWnd* pWnd = pWindowOf(widget());
        if (t != QAccessible::Name || pWnd == nullptr)
            return QAccessibleWidget::text(t);
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        if (pWnd->get_accName(self, &name) != S_OK || name == nullptr)
            return QString();
        const QString str = QString::fromUtf16(name, int(SysStringLen(name)));
        SysFreeString(name);
        return str;
    }
};

QAccessibleInterface* pMakeInterface(const QString&, QObject* pObject)
{
    auto* pWidget = qobject_cast<QWidget*>(pObject);
    return pWidget != nullptr && pWindowOf(pWidget) != nullptr ? new CWindowAccessible(pWidget) : nullptr;
}

// The window's widget and the toolkit's interface of it.
bool bInterfaceOf(const CWnd* pWnd, QAccessibleInterface*& pInterface, CWindowAccessible*& pOwn)
{
    QWidget* pWidget = kvui::widgetOf(pWnd->GetSafeHwnd());
    pInterface = pWidget != nullptr ? QAccessible::queryAccessibleInterface(pWidget) : nullptr;
    pOwn = dynamic_cast<CWindowAccessible*>(pInterface);
    return pInterface != nullptr;
}

// The element a variant names: the window itself, or its child from 1.
bool bElementOf(const CWnd* pWnd, const VARIANT& v, QAccessibleInterface*& pElement, bool& bSelf)
{
    QAccessibleInterface* pInterface = nullptr;
    CWindowAccessible* pOwn = nullptr;
    if (v.vt != VT_I4 || !bInterfaceOf(pWnd, pInterface, pOwn))
        return false;
    bSelf = v.lVal == CHILDID_SELF;
    if (bSelf)
    {
        pElement = pInterface;
        return true;
    }
    const int nCount = pOwn != nullptr ? pOwn->nOwnChildCount() : pInterface->childCount();
    if (v.lVal < 1 || v.lVal > nCount)
        return false;
    pElement = pOwn != nullptr ? pOwn->pOwnChild(int(v.lVal) - 1) : pInterface->child(int(v.lVal) - 1);
    return pElement != nullptr;
}
} // namespace kvaccessible

namespace kvaccessible
{
// The toolkit keeps the interface it made for a widget, and one made before
// the window stood behind it (an event while the window was being made)
// would answer for it ever after.
void vTakeOver(CWnd* pWnd)
{
    QWidget* pWidget = pWnd != nullptr ? kvui::widgetOf(pWnd->GetSafeHwnd()) : nullptr;
    if (pWidget == nullptr || !pWnd->bActiveAccessibility())
        return;
    QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pWidget);
    if (pInterface != nullptr && dynamic_cast<CWindowAccessible*>(pInterface) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(pInterface));
}
} // namespace kvaccessible

void CWnd::EnableActiveAccessibility()
{
    static const bool bInstalled = [] {
        QAccessible::installFactory(&kvaccessible::pMakeInterface);
        return true;
    }();
    (void)bInstalled;
    m_bActiveAccessibility = TRUE;
    kvaccessible::vTakeOver(this);
}

HRESULT CWnd::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    using namespace kvaccessible;
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_EMPTY;
    QAccessibleInterface* pInterface = nullptr;
    CWindowAccessible* pOwn = nullptr;
    if (!bInterfaceOf(this, pInterface, pOwn))
        return E_FAIL;
    const QRect rc = pOwn != nullptr ? pOwn->rcOwn() : pInterface->rect();
    if (!rc.contains(int(xLeft), int(yTop)))
        return S_FALSE;
    QAccessibleInterface* pChild =
        pOwn != nullptr ? pOwn->pOwnChildAt(int(xLeft), int(yTop)) : pInterface->childAt(int(xLeft), int(yTop));
    pvarChild->vt = VT_I4;
    pvarChild->lVal = pChild != nullptr ? LONG(pInterface->indexOfChild(pChild) + 1) : CHILDID_SELF;
    return S_OK;
}

HRESULT CWnd::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    QAccessibleInterface* pElement = nullptr;
    bool bSelf = false;
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (!kvaccessible::bElementOf(this, varChild, pElement, bSelf))
        return E_INVALIDARG;
    auto* pOwn = dynamic_cast<kvaccessible::CWindowAccessible*>(pElement);
    const QRect rc = bSelf && pOwn != nullptr ? pOwn->rcOwn() : pElement->rect();
    *pxLeft = rc.x();
    *pyTop = rc.y();
    *pcxWidth = rc.width();
    *pcyHeight = rc.height();
    return S_OK;
}

HRESULT CWnd::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    QAccessibleInterface* pElement = nullptr;
    bool bSelf = false;
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (!kvaccessible::bElementOf(this, varChild, pElement, bSelf) || bSelf)
        return E_INVALIDARG;
    return S_FALSE;
}

HRESULT CWnd::get_accChildCount(long* pcountChildren)
{
    QAccessibleInterface* pInterface = nullptr;
    kvaccessible::CWindowAccessible* pOwn = nullptr;
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = 0;
    if (!kvaccessible::bInterfaceOf(this, pInterface, pOwn))
        return E_FAIL;
    *pcountChildren = pOwn != nullptr ? pOwn->nOwnChildCount() : pInterface->childCount();
    return S_OK;
}

HRESULT CWnd::get_accName(VARIANT varChild, BSTR* pszName)
{
    QAccessibleInterface* pElement = nullptr;
    bool bSelf = false;
    if (pszName == nullptr)
        return E_INVALIDARG;
    *pszName = nullptr;
    if (!kvaccessible::bElementOf(this, varChild, pElement, bSelf))
        return E_INVALIDARG;
    auto* pOwn = dynamic_cast<kvaccessible::CWindowAccessible*>(pElement);
    const QString str = bSelf && pOwn != nullptr ? pOwn->strOwnName() : pElement->text(QAccessible::Name);
    if (str.isEmpty())
        return S_FALSE;
    *pszName = SysAllocString(reinterpret_cast<const OLECHAR*>(str.utf16()));
    return S_OK;
}
