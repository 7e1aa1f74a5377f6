/*
 * Counts the steps of a long task and mirrors the count in a Qt progress dialog when a widget
 * application is running. Without one the position still advances, so callers need no special
 * case.
 */
#include "platform/brelutils/ui/BrelUtilsProgress.h"

#include <QApplication>
#include <QProgressDialog>

struct CProgressBar::SImpl
{
    std::unique_ptr<QProgressDialog> pDialog;
    int nPos = 0;
    int nRange = 0;
};

CProgressBar::CProgressBar(const CString& strTitle, int nDelay, int nRange) : m_p(std::make_unique<SImpl>())
{
    m_p->nRange = nRange > 0 ? nRange : 0;
    // Without a running application there is no window to show.
    if (QApplication::instance() == nullptr || qobject_cast<QApplication*>(QApplication::instance()) == nullptr)
        return;
    // The null button text leaves the dialog without a cancel button. A maximum of 0 would make Qt
    // show a busy indicator, hence at least 1.
    m_p->pDialog = std::make_unique<QProgressDialog>(QString::fromLatin1((LPCTSTR)strTitle), QString(), 0,
                                                     m_p->nRange > 0 ? m_p->nRange : 1);
    m_p->pDialog->setWindowTitle(QString::fromLatin1((LPCTSTR)strTitle));
    // Tenths of a second become milliseconds: 5 gives 500.
    m_p->pDialog->setMinimumDuration(nDelay > 0 ? nDelay * 100 : 0);
    // The window stays at the last step until this object is destroyed.
    m_p->pDialog->setAutoClose(false);
    m_p->pDialog->setAutoReset(false);
    m_p->pDialog->setValue(0);
}

// Defined here because SImpl is complete only in this file.
CProgressBar::~CProgressBar() = default;

void CProgressBar::StepIt()
{
    // Steps beyond the range are ignored.
    if (m_p->nPos < m_p->nRange)
        ++m_p->nPos;
    if (m_p->pDialog)
        m_p->pDialog->setValue(m_p->nPos);
}

int CProgressBar::GetPos() const { return m_p->nPos; }
int CProgressBar::GetRange() const { return m_p->nRange; }
