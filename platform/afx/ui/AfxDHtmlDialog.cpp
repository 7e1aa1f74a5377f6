/*
 * Loads an HTML resource into a Qt text view that covers the dialog's whole client area and is
 * lowered behind its controls. OnInitDialog does this once the window exists, so the host flags
 * and the resource id must be set before then. Clicks on links pass through ClickHtmlElement to
 * the virtual OnHtmlClick, and PrintPage prints the document the view holds.
 */
#include "platform/afx/ui/AfxDHtmlDialog.h"

#include "platform/afx/AfxCodePage.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/ui/WinResource.h"
#include "platform/win32/ui/WinWindow_p.h"

#include <QEvent>
#include <QFrame>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QUrl>

struct CDHtmlDialog::Browser
{
    QTextBrowser* pView = nullptr;
};

namespace {
// The page is the dialog's background: it keeps covering the whole client
// area when the user or the window manager resizes the dialog, instead of
// staying at the size the dialog had when it opened.
class KvPageFollower : public QObject
{
public:
    // As a child of the view, the filter is deleted together with it and needs no other owner.
    KvPageFollower(QWidget* pDialog, QTextBrowser* pView) : QObject(pView), m_pView(pView)
    {
        pDialog->installEventFilter(this);
    }
    bool eventFilter(QObject* pObj, QEvent* e) override
    {
        if (e->type() == QEvent::Resize && pObj == m_pView->parentWidget())
            m_pView->setGeometry(m_pView->parentWidget()->rect());
        return QObject::eventFilter(pObj, e);
    }

private:
    QTextBrowser* m_pView;
};
} // namespace

CDHtmlDialog::CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nHtmlResID(nHtmlResID), m_pBrowser(std::make_unique<Browser>())
{
}

// Defined here because unique_ptr can delete Browser only where that struct is complete.
CDHtmlDialog::~CDHtmlDialog() = default;

BOOL CDHtmlDialog::OnInitDialog()
{
    m_strPageSource.Empty();
    HMODULE hModule = AfxGetResourceHandle();
    if (HRSRC hInfo = FindResource(hModule, MAKEINTRESOURCE(m_nHtmlResID), "HTML")) {
        const char* pData = static_cast<const char*>(LockResource(LoadResource(hModule, hInfo)));
        // Resource data need not end in a zero, so the length comes from SizeofResource.
        if (pData != nullptr)
            m_strPageSource = CString(pData, int(SizeofResource(hModule, hInfo)));
    }
    if (QWidget* pDialog = kvui::widgetOf(m_hWnd)) {
        auto* pView = new QTextBrowser(pDialog);
        // Keeps the view from following a link itself; a click then just emits anchorClicked.
        pView->setOpenLinks(false);
        if (m_dwHostFlags & DOCHOSTUIFLAG_NO3DBORDER)
            pView->setFrameShape(QFrame::NoFrame);
        if (m_dwHostFlags & DOCHOSTUIFLAG_SCROLL_NO)
            pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pView->setHtml(QString::fromStdString(KvToUtf8(m_strPageSource, m_strPageSource.GetLength())));
        pView->setGeometry(pDialog->rect());
        new KvPageFollower(pDialog, pView);
        // The template's controls stay on top of the page.
        pView->lower();
        pView->show();
        // A link to "#ok" reports "ok", while one without a fragment, such as "help.htm", reports
        // its whole address.
        QObject::connect(pView, &QTextBrowser::anchorClicked, pView, [this](const QUrl& url) {
            const QString strName = url.hasFragment() ? url.fragment() : url.toString();
            ClickHtmlElement(KvFromUtf8(strName.toStdString()));
        });
        m_pBrowser->pView = pView;
    }
    // Comes last so that the page is in place when the base class runs the first data exchange.
    return CDialog::OnInitDialog();
}

BOOL CDHtmlDialog::ClickHtmlElement(LPCTSTR lpszElement) { return OnHtmlClick(lpszElement); }

BOOL CDHtmlDialog::OnHtmlClick(LPCTSTR) { return FALSE; }

BOOL CDHtmlDialog::PrintPage(BOOL bPrompt)
{
    if (m_pBrowser->pView == nullptr)
        return FALSE;
    QPrinter printer(QPrinter::HighResolution);
    if (bPrompt) {
        QPrintDialog dialog(&printer, kvui::widgetOf(m_hWnd));
        if (dialog.exec() != QDialog::Accepted)
            return FALSE;
    }
    m_pBrowser->pView->document()->print(&printer);
    return TRUE;
}
