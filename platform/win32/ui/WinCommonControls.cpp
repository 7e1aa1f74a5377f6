// The common controls over Qt widgets: list view (report mode), tree view,
// tab control, up-down (spin), trackbar (slider) and progress bar, with the
// notifications the system sends for them.
#include "platform/win32/ui/WinControls_p.h"

#include "platform/win32/ui/WinCtrl.h"
#include "platform/afx/ui/AfxDCImage.h"
#include "platform/win32/ui/WinImage_p.h"
#include "platform/win32/ui/WinResource.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRawFont>
#include <QTimer>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace kvui {

namespace {

void textOut(const std::string& s, LPSTR psz, int cch)
{
    if (!psz || cch <= 0)
        return;
    size_t n = std::min(s.size(), size_t(cch - 1));
    memcpy(psz, s.data(), n);
    psz[n] = 0;
}

// ---- list view -----------------------------------------------------------------

class ListViewImpl : public ControlImpl
{
public:
    explicit ListViewImpl(WindowRec* p) : m_view(qobject_cast<QTreeWidget*>(p->widget.data())) {}

    struct Row
    {
        std::vector<std::string> texts;
        LPARAM lParam = 0;
        UINT state = 0;
        int iImage = 0;
        int iIndent = 0;
    };

    int count() const { return int(m_rows.size()); }

    // A cell in client coordinates: the header sits above the rows inside
    // the client area, as in the system's list.
    QRect cellRect(int i, int nSub, bool bWholeRow) const
    {
        QRect row = m_view->visualItemRect(m_view->topLevelItem(i));
        QHeaderView* h = m_view->header();
        if (bWholeRow) {
            int nLeft = 0, nRight = 0;
            for (int c = 0; c < m_view->columnCount(); ++c) {
                const int x = h->sectionViewportPosition(c);
                nLeft = c == 0 ? x : std::min(nLeft, x);
                nRight = std::max(nRight, x + h->sectionSize(c));
            }
            row.setLeft(nLeft);
            row.setRight(nRight - 1);
        } else if (nSub >= 0 && nSub < m_view->columnCount()) {
            row.setLeft(h->sectionViewportPosition(nSub));
            row.setWidth(h->sectionSize(nSub));
        }
        return row.translated(m_view->viewport()->pos());
    }

    // The check box of a row sits where the system puts its state image:
    // after the indent, at the left of the first column.
    bool onStateIcon(int i, POINT pt) const
    {
        if (!(m_dwExStyle & LVS_EX_CHECKBOXES) || i < 0 || i >= count())
            return false;
        int cx = 16, cy = 16, cxState = 16, cyState = 16;
        if (m_himlSmall)
            ImageList_GetIconSize(m_himlSmall, &cx, &cy);
        if (m_himlState)
            ImageList_GetIconSize(m_himlState, &cxState, &cyState);
        QRect cell = cellRect(i, 0, false);
        const int x = cell.left() + m_rows[i].iIndent * cx;
        return pt.x >= x && pt.x < x + cxState && pt.y >= cell.top() && pt.y <= cell.bottom();
    }

    void syncRow(int i)
    {
        if (!m_view || i < 0 || i >= count())
            return;
        QTreeWidgetItem* it = m_view->topLevelItem(i);
        if (!it)
            return;
        m_bBusy = true;
        const Row& r = m_rows[i];
        for (int c = 0; c < m_view->columnCount(); ++c)
            it->setText(c, c < int(r.texts.size()) ? toQt(r.texts[c]) : QString());
        it->setSelected(r.state & LVIS_SELECTED);
        if (m_dwExStyle & LVS_EX_CHECKBOXES)
            it->setCheckState(0, ((r.state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? Qt::Checked : Qt::Unchecked);
        if (r.state & LVIS_FOCUSED)
            m_view->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
        m_bBusy = false;
    }

    void syncAll()
    {
        if (!m_view)
            return;
        m_bBusy = true;
        m_view->clear();
        for (int i = 0; i < count(); ++i) {
            auto* it = new QTreeWidgetItem;
            if (m_bEditLabels)
                it->setFlags(it->flags() | Qt::ItemIsEditable);
            m_view->addTopLevelItem(it);
        }
        m_bBusy = false;
        for (int i = 0; i < count(); ++i)
            syncRow(i);
    }

    // Changes an item's state and tells the parent, as the system does for
    // programmatic changes too.
    void setState(WindowRec* p, int i, UINT state, UINT mask, bool bNotify = true)
    {
        if (i < 0 || i >= count())
            return;
        Row& r = m_rows[i];
        UINT old = r.state;
        UINT n = (old & ~mask) | (state & mask);
        if (n == old)
            return;
        if ((mask & LVIS_FOCUSED) && (n & LVIS_FOCUSED))
            for (int k = 0; k < count(); ++k)
                if (k != i && (m_rows[k].state & LVIS_FOCUSED)) {
                    m_rows[k].state &= ~LVIS_FOCUSED;
                }
        if ((n & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (p->dwStyle & LVS_SINGLESEL))
            for (int k = 0; k < count(); ++k)
                if (k != i && (m_rows[k].state & LVIS_SELECTED))
                    setState(p, k, 0, LVIS_SELECTED, bNotify);
        r.state = n;
        syncRow(i);
        if (bNotify)
            notifyChanged(p, i, old, n);
    }

    void notifyChanged(WindowRec* p, int i, UINT old, UINT n)
    {
        NMLISTVIEW nm{};
        nm.iItem = i;
        nm.uOldState = old;
        nm.uNewState = n;
        nm.uChanged = LVIF_STATE;
        nm.lParam = m_rows[i].lParam;
        notifyParent(p, LVN_ITEMCHANGED, &nm.hdr);
    }

    int findNext(int start, UINT flags) const
    {
        for (int i = start + 1; i < count(); ++i) {
            if (flags == LVNI_ALL)
                return i;
            if ((flags & LVNI_SELECTED) && !(m_rows[i].state & LVIS_SELECTED))
                continue;
            if ((flags & LVNI_FOCUSED) && !(m_rows[i].state & LVIS_FOCUSED))
                continue;
            return i;
        }
        return -1;
    }

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        int n = count();
        switch (msg) {
        case LVM_GETITEMCOUNT:
            return n;
        case LVM_INSERTCOLUMN: {
            auto* c = (LVCOLUMN*)lParam;
            if (!c || !m_view)
                return -1;
            int at = std::clamp(int(wParam), 0, int(m_cols.size()));
            m_cols.insert(m_cols.begin() + at, *c);
            m_colTexts.insert(m_colTexts.begin() + at, (c->mask & LVCF_TEXT) && c->pszText ? c->pszText : "");
            for (auto& r : m_rows)
                if (at < int(r.texts.size()))
                    r.texts.insert(r.texts.begin() + at, std::string());
            syncColumns();
            return at;
        }
        case LVM_DELETECOLUMN: {
            int at = int(wParam);
            if (at < 0 || at >= int(m_cols.size()))
                return FALSE;
            m_cols.erase(m_cols.begin() + at);
            m_colTexts.erase(m_colTexts.begin() + at);
            for (auto& r : m_rows)
                if (at < int(r.texts.size()))
                    r.texts.erase(r.texts.begin() + at);
            syncColumns();
            return TRUE;
        }
        case LVM_GETCOLUMN:
        case LVM_SETCOLUMN: {
            int at = int(wParam);
            auto* c = (LVCOLUMN*)lParam;
            if (at < 0 || at >= int(m_cols.size()) || !c)
                return FALSE;
            if (msg == LVM_GETCOLUMN) {
                if (c->mask & LVCF_TEXT)
                    textOut(m_colTexts[at], c->pszText, c->cchTextMax);
                if (c->mask & LVCF_WIDTH)
                    c->cx = m_view ? m_view->columnWidth(at) : m_cols[at].cx;
                if (c->mask & LVCF_FMT)
                    c->fmt = m_cols[at].fmt;
                return TRUE;
            }
            if (c->mask & LVCF_TEXT)
                m_colTexts[at] = c->pszText ? c->pszText : "";
            if (c->mask & LVCF_WIDTH)
                m_cols[at].cx = c->cx;
            if (c->mask & LVCF_FMT)
                m_cols[at].fmt = c->fmt;
            syncColumns();
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH:
            return m_view && int(wParam) < m_view->columnCount() ? m_view->columnWidth(int(wParam)) : 0;
        case LVM_SETCOLUMNWIDTH:
            if (!m_view || int(wParam) >= m_view->columnCount())
                return FALSE;
            if (int(lParam) == LVSCW_AUTOSIZE || int(lParam) == LVSCW_AUTOSIZE_USEHEADER)
                m_view->resizeColumnToContents(int(wParam));
            else
                m_view->setColumnWidth(int(wParam), int(lParam));
            if (int(wParam) < int(m_cols.size()))
                m_cols[wParam].cx = m_view->columnWidth(int(wParam));
            return TRUE;
        case LVM_INSERTITEM: {
            auto* item = (LVITEM*)lParam;
            if (!item)
                return -1;
            Row r;
            r.texts.resize(std::max<size_t>(1, m_cols.size()));
            if ((item->mask & LVIF_TEXT) && item->pszText)
                r.texts[0] = item->pszText;
            if (item->mask & LVIF_PARAM)
                r.lParam = item->lParam;
            if (item->mask & LVIF_IMAGE)
                r.iImage = item->iImage;
            if (item->mask & LVIF_INDENT)
                r.iIndent = item->iIndent;
            UINT st = (item->mask & LVIF_STATE) ? (item->state & item->stateMask) : 0;
            int at = std::clamp(item->iItem, 0, n);
            if (p->dwStyle & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
                at = 0;
                bool bDesc = p->dwStyle & LVS_SORTDESCENDING;
                while (at < n) {
                    int c = compareNoCase1252(m_rows[at].texts[0], r.texts[0]);
                    if (bDesc ? c < 0 : c > 0)
                        break;
                    ++at;
                }
            }
            m_rows.insert(m_rows.begin() + at, r);
            if (m_view) {
                m_bBusy = true;
                auto* it = new QTreeWidgetItem;
                if (m_bEditLabels)
                    it->setFlags(it->flags() | Qt::ItemIsEditable);
                m_view->insertTopLevelItem(at, it);
                m_bBusy = false;
            }
            syncRow(at);
            if (st)
                setState(p, at, st, st);
            NMLISTVIEW nm{};
            nm.iItem = at;
            notifyParent(p, LVN_INSERTITEM, &nm.hdr);
            return at;
        }
        case LVM_DELETEITEM: {
            int i = int(wParam);
            if (i < 0 || i >= n)
                return FALSE;
            NMLISTVIEW nm{};
            nm.iItem = i;
            nm.lParam = m_rows[i].lParam;
            notifyParent(p, LVN_DELETEITEM, &nm.hdr);
            m_rows.erase(m_rows.begin() + i);
            if (m_view) {
                m_bBusy = true;
                delete m_view->takeTopLevelItem(i);
                m_bBusy = false;
            }
            return TRUE;
        }
        case LVM_DELETEALLITEMS: {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            // A parent that answers TRUE wants no LVN_DELETEITEM per item.
            bool bQuiet = notifyParent(p, LVN_DELETEALLITEMS, &nm.hdr) != 0;
            for (int i = 0; !bQuiet && i < n; ++i) {
                NMLISTVIEW d{};
                d.iItem = i;
                d.lParam = m_rows[i].lParam;
                notifyParent(p, LVN_DELETEITEM, &d.hdr);
            }
            m_rows.clear();
            if (m_view) {
                m_bBusy = true;
                m_view->clear();
                m_bBusy = false;
            }
            return TRUE;
        }
        case LVM_GETITEM:
        case LVM_SETITEM: {
            auto* item = (LVITEM*)lParam;
            if (!item || item->iItem < 0 || item->iItem >= n)
                return FALSE;
            Row& r = m_rows[item->iItem];
            int sub = item->iSubItem;
            if (msg == LVM_GETITEM) {
                if (item->mask & LVIF_TEXT)
                    textOut(sub < int(r.texts.size()) ? r.texts[sub] : std::string(), item->pszText, item->cchTextMax);
                if (item->mask & LVIF_PARAM)
                    item->lParam = r.lParam;
                if (item->mask & LVIF_STATE)
                    item->state = r.state & item->stateMask;
                if (item->mask & LVIF_IMAGE)
                    item->iImage = r.iImage;
                if (item->mask & LVIF_INDENT)
                    item->iIndent = r.iIndent;
                return TRUE;
            }
            if (item->mask & LVIF_TEXT) {
                if (sub >= int(r.texts.size()))
                    r.texts.resize(sub + 1);
                r.texts[sub] = item->pszText ? item->pszText : "";
            }
            if (item->mask & LVIF_PARAM)
                r.lParam = item->lParam;
            if (item->mask & LVIF_IMAGE)
                r.iImage = item->iImage;
            if (item->mask & LVIF_INDENT)
                r.iIndent = item->iIndent;
            syncRow(item->iItem);
            if (item->mask & LVIF_STATE)
                setState(p, item->iItem, item->state, item->stateMask);
            return TRUE;
        }
        case LVM_SETITEMTEXT:
        case LVM_GETITEMTEXT: {
            auto* item = (LVITEM*)lParam;
            int i = int(wParam);
            if (!item || i < 0 || i >= n)
                return msg == LVM_SETITEMTEXT ? FALSE : 0;
            Row& r = m_rows[i];
            int sub = item->iSubItem;
            if (msg == LVM_GETITEMTEXT) {
                std::string s = sub < int(r.texts.size()) ? r.texts[sub] : std::string();
                textOut(s, item->pszText, item->cchTextMax);
                return LRESULT(std::min<size_t>(s.size(), size_t(std::max(0, item->cchTextMax - 1))));
            }
            if (sub >= int(r.texts.size()))
                r.texts.resize(sub + 1);
            r.texts[sub] = item->pszText ? item->pszText : "";
            syncRow(i);
            return TRUE;
        }
        case LVM_SETITEMSTATE: {
            auto* item = (LVITEM*)lParam;
            if (!item)
                return FALSE;
            if (int(wParam) == -1) {
                for (int i = 0; i < n; ++i)
                    setState(p, i, item->state, item->stateMask);
                return TRUE;
            }
            if (int(wParam) < 0 || int(wParam) >= n)
                return FALSE;
            setState(p, int(wParam), item->state, item->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE:
            if (int(wParam) < 0 || int(wParam) >= n)
                return 0;
            return m_rows[wParam].state & UINT(lParam);
        case LVM_GETNEXTITEM:
            return findNext(int(wParam), UINT(LOWORD(lParam)));
        case LVM_GETSELECTEDCOUNT: {
            int c = 0;
            for (const auto& r : m_rows)
                c += (r.state & LVIS_SELECTED) ? 1 : 0;
            return c;
        }
        case LVM_FINDITEM: {
            auto* fi = (LVFINDINFO*)lParam;
            if (!fi)
                return -1;
            for (int i = int(wParam) + 1; i < n; ++i) {
                if ((fi->flags & LVFI_PARAM) && m_rows[i].lParam == fi->lParam)
                    return i;
                if ((fi->flags & LVFI_STRING) && fi->psz) {
                    bool bPartial = fi->flags & LVFI_PARTIAL;
                    const std::string& s = m_rows[i].texts[0];
                    std::string key = fi->psz;
                    if (bPartial ? compareNoCase1252(s.substr(0, key.size()), key) == 0 : compareNoCase1252(s, key) == 0)
                        return i;
                }
            }
            return -1;
        }
        case LVM_SORTITEMS: {
            auto pfn = (PFNLVCOMPARE)lParam;
            if (!pfn)
                return FALSE;
            LPARAM sortParam = LPARAM(wParam);
            std::stable_sort(m_rows.begin(), m_rows.end(),
                             [&](const Row& a, const Row& b) { return pfn(a.lParam, b.lParam, sortParam) < 0; });
            syncAll();
            return TRUE;
        }
        case LVM_ENSUREVISIBLE:
            if (m_view && int(wParam) >= 0 && int(wParam) < n)
                m_view->scrollToItem(m_view->topLevelItem(int(wParam)));
            return TRUE;
        case LVM_GETITEMRECT: {
            auto* r = (RECT*)lParam;
            if (!r || !m_view || int(wParam) < 0 || int(wParam) >= n)
                return FALSE;
            QRect q = m_view->visualItemRect(m_view->topLevelItem(int(wParam)));
            q.translate(m_view->viewport()->pos());
            *r = {q.left(), q.top(), q.right() + 1, q.bottom() + 1};
            return TRUE;
        }
        case LVM_HITTEST: {
            auto* ht = (LVHITTESTINFO*)lParam;
            if (!ht || !m_view)
                return -1;
            QPoint pt(ht->pt.x, ht->pt.y);
            QTreeWidgetItem* it = m_view->itemAt(pt - m_view->viewport()->pos());
            ht->iItem = it ? m_view->indexOfTopLevelItem(it) : -1;
            ht->iSubItem = it ? m_view->columnAt(pt.x() - m_view->viewport()->x()) : 0;
            ht->flags = it ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
            return ht->iItem;
        }
        case LVM_GETTOPINDEX:
            if (m_view && n) {
                QTreeWidgetItem* it = m_view->itemAt(2, 2);
                return it ? m_view->indexOfTopLevelItem(it) : 0;
            }
            return 0;
        case LVM_GETCOUNTPERPAGE:
            if (m_view) {
                int h = m_view->sizeHintForRow(0);
                return h > 0 ? m_view->viewport()->height() / h : 0;
            }
            return 0;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            DWORD old = m_dwExStyle;
            DWORD mask = wParam ? DWORD(wParam) : 0xFFFFFFFF;
            m_dwExStyle = (old & ~mask) | (DWORD(lParam) & mask);
            if (m_view)
                m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
            syncAll();
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return m_dwExStyle;
        case LVM_SETITEMCOUNT:
            return TRUE;
        case LVM_GETHEADER:
            return 0;
        case LVM_SETIMAGELIST: {
            HIMAGELIST& hSlot = int(wParam) == LVSIL_STATE ? m_himlState : int(wParam) == LVSIL_SMALL ? m_himlSmall : m_himlNormal;
            HIMAGELIST hOld = hSlot;
            hSlot = (HIMAGELIST)lParam;
            if (m_view)
                m_view->viewport()->update();
            return (LRESULT)hOld;
        }
        case LVM_GETIMAGELIST:
            return (LRESULT)(int(wParam) == LVSIL_STATE ? m_himlState : int(wParam) == LVSIL_SMALL ? m_himlSmall : m_himlNormal);
        case LVM_GETSUBITEMRECT: {
            auto* r = (RECT*)lParam;
            const int i = int(wParam);
            if (!r || !m_view || i < 0 || i >= n || r->top < 0 || r->top >= m_view->columnCount())
                return FALSE;
            // The first column's bounds are the whole row, as the system gives them.
            QRect q = cellRect(i, r->top, r->top == 0 && r->left == LVIR_BOUNDS);
            *r = {q.left(), q.top(), q.right() + 1, q.bottom() + 1};
            return TRUE;
        }
        case LVM_SUBITEMHITTEST: {
            auto* ht = (LVHITTESTINFO*)lParam;
            if (!ht || !m_view)
                return -1;
            const int i = rowAt(ht->pt);
            ht->iItem = i;
            ht->iSubItem = 0;
            ht->flags = LVHT_NOWHERE;
            if (i < 0)
                return -1;
            const int x = ht->pt.x - m_view->viewport()->x();
            const int c = m_view->columnAt(x);
            if (c < 0) {
                ht->iItem = -1;
                return -1;
            }
            ht->iSubItem = c;
            ht->flags = c == 0 && onStateIcon(i, ht->pt) ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
            return i;
        }
        case LVM_GETCOLUMNORDERARRAY: {
            auto* pOrder = (int*)lParam;
            if (!pOrder || !m_view)
                return FALSE;
            QHeaderView* h = m_view->header();
            for (int v = 0; v < int(wParam) && v < m_view->columnCount(); ++v)
                pOrder[v] = h->logicalIndex(v);
            return TRUE;
        }
        case LVM_SCROLL:
            // Vertical steps are whole rows, as in the system's report view.
            if (m_view) {
                if (QScrollBar* sb = m_view->horizontalScrollBar())
                    sb->setValue(sb->value() + int(wParam));
                const int nRowHeight = std::max(1, m_view->sizeHintForRow(0));
                if (QScrollBar* sb = m_view->verticalScrollBar()) {
                    const int nLines = int(lParam) / nRowHeight + (int(lParam) % nRowHeight ? (int(lParam) > 0 ? 1 : -1) : 0);
                    sb->setValue(sb->value() + (m_view->verticalScrollMode() == QAbstractItemView::ScrollPerItem ? nLines : nLines * nRowHeight));
                }
            }
            return TRUE;
        case LVM_EDITLABEL:
            if (m_view && int(wParam) >= 0 && int(wParam) < n)
                m_view->editItem(m_view->topLevelItem(int(wParam)), 0);
            return 0;
        case WM_LBUTTONDOWN: {
            // A press on a row may become a drag: LVN_BEGINDRAG once the
            // pointer leaves the system's drag rectangle with the button down.
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            m_nPressRow = rowAt(pt);
            m_ptPress = pt;
            passToToolkit();
            return 0;
        }
        case WM_MOUSEMOVE: {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (m_nPressRow >= 0 && m_nPressRow < n && (wParam & MK_LBUTTON)) {
                UINT nDpi = GetDpiForWindow(toHandle(p));
                if (std::abs(pt.x - m_ptPress.x) > GetSystemMetricsForDpi(SM_CXDRAG, nDpi) ||
                    std::abs(pt.y - m_ptPress.y) > GetSystemMetricsForDpi(SM_CYDRAG, nDpi)) {
                    NMLISTVIEW nm{};
                    nm.iItem = m_nPressRow;
                    nm.ptAction = m_ptPress;
                    nm.lParam = m_rows[m_nPressRow].lParam;
                    m_nPressRow = -1;
                    notifyParent(p, LVN_BEGINDRAG, &nm.hdr);
                    return 0;
                }
            } else if (!(wParam & MK_LBUTTON)) {
                m_nPressRow = -1;
            }
            passToToolkit();
            return 0;
        }
        case WM_LBUTTONUP:
            m_nPressRow = -1;
            passToToolkit();
            return 0;
        case WM_KEYDOWN: {
            // Keys typed into a label's editor are the editor's.
            if (!bEditingLabel()) {
                const int nFocus = findNext(-1, LVNI_FOCUSED);
                const UINT nCheckBefore = nFocus >= 0 ? m_rows[size_t(nFocus)].state & LVIS_STATEIMAGEMASK : 0;
                NMLVKEYDOWN nm{};
                nm.wVKey = WORD(wParam);
                notifyParent(p, LVN_KEYDOWN, &nm.hdr);
                if (!rec(toHandle(p)))
                    return 0;
                // Space ticks the focused row whichever column the toolkit
                // calls current, as the desktop's list does; an owner that
                // already changed the tick on hearing the key keeps its own.
                if (wParam == VK_SPACE && bSpaceTicks(p) && nFocus >= 0 && nFocus < count() &&
                    (m_rows[size_t(nFocus)].state & LVIS_STATEIMAGEMASK) == nCheckBefore)
                    setState(p, nFocus, INDEXTOSTATEIMAGEMASK(nCheckBefore == INDEXTOSTATEIMAGEMASK(2) ? 1 : 2),
                             LVIS_STATEIMAGEMASK);
            }
            if (rec(toHandle(p)))
                passToToolkit();
            return 0;
        }
        case WM_GETDLGCODE:
            // While a label is edited its editor takes every key: Return
            // ends the edit and Escape drops it, neither closes the dialog.
            if (bEditingLabel())
                return DLGC_WANTALLKEYS;
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        }
        bHandled = false;
        return 0;
    }

    // An owner-drawn list's owner draws and toggles its boxes itself.
    bool bSpaceTicks(const WindowRec* p) const
    {
        return (m_dwExStyle & LVS_EX_CHECKBOXES) && !(p->dwStyle & LVS_OWNERDRAWFIXED);
    }

    // Whether a label's editor (a widget inside the view) has the focus.
    bool bEditingLabel() const
    {
        QWidget* pFocus = QApplication::focusWidget();
        return m_view && pFocus && pFocus != m_view && m_view->isAncestorOf(pFocus);
    }

    void syncColumns()
    {
        if (!m_view)
            return;
        m_bBusy = true;
        int nc = std::max<int>(1, int(m_cols.size()));
        m_view->setColumnCount(nc);
        QStringList labels;
        for (size_t i = 0; i < m_cols.size(); ++i)
            labels << toQt(m_colTexts[i]);
        m_view->setHeaderLabels(labels);
        for (size_t i = 0; i < m_cols.size(); ++i) {
            if (m_cols[i].mask & LVCF_WIDTH)
                m_view->setColumnWidth(int(i), m_cols[i].cx);
            if (QTreeWidgetItem* h = m_view->headerItem())
                h->setTextAlignment(int(i), (m_cols[i].fmt & LVCFMT_RIGHT) ? Qt::AlignRight : (m_cols[i].fmt & LVCFMT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
        }
        m_bBusy = false;
        for (int i = 0; i < count(); ++i)
            syncRow(i);
    }

    // The user changed the selection or a check box in the widget.
    void fromWidget(WindowRec* p)
    {
        if (!m_view || m_bBusy)
            return;
        for (int i = 0; i < count(); ++i) {
            QTreeWidgetItem* it = m_view->topLevelItem(i);
            if (!it)
                continue;
            UINT st = m_rows[i].state;
            UINT n = st & ~(LVIS_SELECTED | LVIS_FOCUSED);
            if (it->isSelected())
                n |= LVIS_SELECTED;
            if (m_view->currentItem() == it)
                n |= LVIS_FOCUSED;
            if (m_dwExStyle & LVS_EX_CHECKBOXES)
                n = (n & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(it->checkState(0) == Qt::Checked ? 2 : 1);
            if (n != st) {
                m_rows[i].state = n;
                notifyChanged(p, i, st, n);
                if (!rec(toHandle(p)))
                    return;
            }
        }
    }

    QPointer<QTreeWidget> m_view;
    std::vector<Row> m_rows;
    std::vector<LVCOLUMN> m_cols;
    std::vector<std::string> m_colTexts;
    DWORD m_dwExStyle = 0;
    HIMAGELIST m_himlNormal = nullptr;
    HIMAGELIST m_himlSmall = nullptr;
    HIMAGELIST m_himlState = nullptr;
    int rowAt(POINT pt) const
    {
        if (!m_view)
            return -1;
        QTreeWidgetItem* it = m_view->itemAt(QPoint(pt.x, pt.y) - m_view->viewport()->pos());
        return it ? m_view->indexOfTopLevelItem(it) : -1;
    }

    bool m_bBusy = false;
    int m_nPressRow = -1;
    POINT m_ptPress{};
    bool m_bEditLabels = false;
};

void sendItemActivate(HWND h, UINT code, QTreeWidget* v, QTreeWidgetItem* it, int col)
{
    WindowRec* q = rec(h);
    if (!q)
        return;
    NMITEMACTIVATE nm{};
    nm.iItem = it ? v->indexOfTopLevelItem(it) : -1;
    nm.iSubItem = col;
    QPoint pt = v->viewport()->mapFromGlobal(QCursor::pos()) + v->viewport()->pos();
    nm.ptAction = {pt.x(), pt.y()};
    notifyParent(q, code, &nm.hdr);
}

// An owner-drawn report list: the owner draws each whole row through
// WM_DRAWITEM, in client coordinates, and gives the row height through
// WM_MEASUREITEM. A list whose procedure a CWnd replaced paints through its
// WM_PAINT, also in client coordinates (the header inside the client area);
// the rows appear only when the message goes on to the list.
//
// While a modal box or dialog disables the list's window, the list shows the
// picture it had: the desktop repaints a disabled window only where
// something changed, and a list that stops its own painting while its
// dialog is up (the bracing list's line samples) keeps them on show. The
// toolkit repaints the whole list when its window loses the focus; that
// repaint shows the kept picture instead, until the rows change, the list
// scrolls or the program invalidates it.
class KvReportList : public QTreeWidget
{
public:
    explicit KvReportList(HWND h) : m_hWnd(h) {}
    // The model, the scroll bars and the header are the widget's children
    // and go only after this part of the list is gone; what they signal on
    // the way (the model's reset) must no longer reach it.
    ~KvReportList() override
    {
        for (QObject* pSender : {static_cast<QObject*>(model()), static_cast<QObject*>(verticalScrollBar()),
                                 static_cast<QObject*>(horizontalScrollBar()), static_cast<QObject*>(header()),
                                 static_cast<QObject*>(this)})
            QObject::disconnect(pSender, nullptr, this, nullptr);
    }

    // Rows, selection or scrolling changed: the kept picture is out of date,
    // and the list shows what it is now.
    void noteChanged()
    {
        ++m_nChanges;
        if (m_nKeptAt + 1 == m_nChanges && windowDisabled())
            viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!ProgramPaint::wanted(m_hWnd)) {
            QTreeWidget::paintEvent(e);
            return;
        }
        WindowRec* p = rec(m_hWnd);
        if (p && !p->rgnInvalid.isEmpty()) {
            p->rgnInvalid = QRegion();
            noteChanged();
        }
        if (!m_bKeeping && windowDisabled() && m_nKeptAt == m_nChanges && !m_kept.isNull() &&
            m_kept.size() == viewport()->size() * viewport()->devicePixelRatio()) {
            QPainter painter(viewport());
            painter.drawImage(QRect(QPoint(0, 0), viewport()->size()), m_kept);
            return;
        }
        ProgramPaint paint;
        if (!paint.run(m_hWnd, size()))
            return;
        if (paint.ownLook())
            QTreeWidget::paintEvent(e);
        QPainter painter(viewport());
        painter.drawImage(-viewport()->pos(), paint.image());
        painter.end();
        if (!m_bKeeping && !windowDisabled())
            keepPictureLater();
    }

private:
    bool windowDisabled() const
    {
        WindowRec* pTop = rec(handleOfWidget(window()));
        return pTop && (pTop->dwStyle & WS_DISABLED);
    }
    void keepPictureLater()
    {
        if (m_bKeepQueued)
            return;
        m_bKeepQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_bKeepQueued = false;
            if (windowDisabled() || !isVisible())
                return;
            m_bKeeping = true;
            m_kept = viewport()->grab().toImage();
            m_bKeeping = false;
            m_nKeptAt = m_nChanges;
        });
    }

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        WindowRec* p = rec(m_hWnd);
        if (!p || !(p->dwStyle & LVS_OWNERDRAWFIXED) || idx.parent().isValid()) {
            QTreeWidget::drawRow(painter, opt, idx);
            return;
        }
        auto* pImpl = static_cast<ListViewImpl*>(p->impl.get());
        const int i = idx.row();
        if (!pImpl || i < 0 || i >= pImpl->count())
            return;
        painter->save();
        const QPoint vp = viewport()->pos();
        painter->translate(-vp.x(), -vp.y());
        HDC hDC = makePainterDC(painter);
        if (hDC) {
            const UINT st = pImpl->m_rows[size_t(i)].state;
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTVIEW;
            dis.CtlID = UINT(p->nId);
            dis.itemID = UINT(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = ((st & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((st & LVIS_FOCUSED) && hasFocus() ? ODS_FOCUS : 0) |
                            (isEnabled() ? 0 : ODS_DISABLED);
            dis.hwndItem = m_hWnd;
            dis.hDC = hDC;
            QRect r = pImpl->cellRect(i, 0, true);
            dis.rcItem = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            dis.itemData = ULONG_PTR(pImpl->m_rows[size_t(i)].lParam);
            SendMessage(p->hParent, WM_DRAWITEM, p->nId, (LPARAM)&dis);
            releasePainterDC(hDC);
        }
        painter->restore();
    }

private:
    HWND m_hWnd;
    QImage m_kept;
    unsigned m_nChanges = 1;
    unsigned m_nKeptAt = 0;
    bool m_bKeeping = false;
    bool m_bKeepQueued = false;
};

class KvReportRowHeight : public QStyledItemDelegate
{
public:
    KvReportRowHeight(HWND h, QObject* parent) : QStyledItemDelegate(parent), m_hWnd(h) {}
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(opt, idx);
        WindowRec* p = rec(m_hWnd);
        if (!p || !(p->dwStyle & LVS_OWNERDRAWFIXED))
            return s;
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_LISTVIEW;
        mis.CtlID = UINT(p->nId);
        mis.itemWidth = UINT(s.width());
        mis.itemHeight = UINT(s.height());
        SendMessage(p->hParent, WM_MEASUREITEM, p->nId, (LPARAM)&mis);
        return QSize(s.width(), std::max(1, int(mis.itemHeight)));
    }

    // The owner of an owner-drawn list handles clicks and keys on its check
    // boxes itself; the toolkit must not toggle them as well.
    bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& opt, const QModelIndex& idx) override
    {
        WindowRec* p = rec(m_hWnd);
        if (p && (p->dwStyle & LVS_OWNERDRAWFIXED))
            return false;
        // Space reaches the list's own key handling, which ticks the row.
        if (e->type() == QEvent::KeyPress)
            return false;
        return QStyledItemDelegate::editorEvent(e, model, opt, idx);
    }

private:
    HWND m_hWnd;
};

QWidget* makeListView(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    auto* v = new KvReportList(h);
    v->setItemDelegate(new KvReportRowHeight(h, v));
    v->setRootIsDecorated(false);
    v->setUniformRowHeights(true);
    v->setAllColumnsShowFocus(true);
    v->setColumnCount(1);
    v->setHeaderHidden(p->dwStyle & LVS_NOCOLUMNHEADER);
    v->header()->setSectionsClickable(!(p->dwStyle & LVS_NOSORTHEADER));
    v->header()->setStretchLastSection(false);
    v->setSelectionMode((p->dwStyle & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers((p->dwStyle & LVS_EDITLABELS) ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                                      : QAbstractItemView::NoEditTriggers);
    auto impl = [h]() -> ListViewImpl* {
        WindowRec* q = rec(h);
        return q ? static_cast<ListViewImpl*>(q->impl.get()) : nullptr;
    };
    auto changed = [v] { v->noteChanged(); };
    QAbstractItemModel* pModel = v->model();
    QObject::connect(pModel, &QAbstractItemModel::dataChanged, v, changed);
    QObject::connect(pModel, &QAbstractItemModel::rowsInserted, v, changed);
    QObject::connect(pModel, &QAbstractItemModel::rowsRemoved, v, changed);
    QObject::connect(pModel, &QAbstractItemModel::modelReset, v, changed);
    QObject::connect(pModel, &QAbstractItemModel::layoutChanged, v, changed);
    QObject::connect(pModel, &QAbstractItemModel::headerDataChanged, v, changed);
    QObject::connect(v->verticalScrollBar(), &QScrollBar::valueChanged, v, changed);
    QObject::connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, v, changed);
    QObject::connect(v->header(), &QHeaderView::sectionResized, v, changed);
    QObject::connect(v, &QTreeWidget::itemSelectionChanged, v, changed);
    QObject::connect(v, &QTreeWidget::itemSelectionChanged, v, [h, impl] {
        if (ListViewImpl* i = impl())
            i->fromWidget(rec(h));
    });
    QObject::connect(v, &QTreeWidget::currentItemChanged, v, [h, impl](QTreeWidgetItem*, QTreeWidgetItem*) {
        if (ListViewImpl* i = impl())
            i->fromWidget(rec(h));
    });
    QObject::connect(v, &QTreeWidget::itemChanged, v, [h, impl, v](QTreeWidgetItem* it, int col) {
        ListViewImpl* i = impl();
        WindowRec* q = rec(h);
        if (!i || !q || i->m_bBusy)
            return;
        int row = v->indexOfTopLevelItem(it);
        if (row < 0 || row >= i->count())
            return;
        std::string text = fromQt(it->text(col));
        if (col == 0 && i->m_bEditLabels && text != i->m_rows[row].texts[0]) {
            // A label edit: the parent accepts it by answering TRUE.
            NMLVDISPINFO di{};
            di.item.iItem = row;
            di.item.mask = LVIF_TEXT;
            di.item.pszText = text.data();
            bool bAccept = notifyParent(q, LVN_ENDLABELEDIT, &di.hdr) != 0;
            if (bAccept)
                i->m_rows[row].texts[0] = text;
            i->syncRow(row);
            return;
        }
        i->fromWidget(q);
    });
    QObject::connect(v, &QTreeWidget::itemClicked, v, [h, v](QTreeWidgetItem* it, int col) { sendItemActivate(h, NM_CLICK, v, it, col); });
    QObject::connect(v, &QTreeWidget::itemDoubleClicked, v, [h, v](QTreeWidgetItem* it, int col) { sendItemActivate(h, NM_DBLCLK, v, it, col); });
    QObject::connect(v->header(), &QHeaderView::sectionClicked, v, [h](int col) {
        WindowRec* q = rec(h);
        if (!q)
            return;
        NMLISTVIEW nm{};
        nm.iItem = -1;
        nm.iSubItem = col;
        notifyParent(q, LVN_COLUMNCLICK, &nm.hdr);
    });
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(v, &QWidget::customContextMenuRequested, v, [h, v](const QPoint& pt) {
        sendItemActivate(h, NM_RCLICK, v, v->itemAt(pt), 0);
        QPoint g = v->viewport()->mapToGlobal(pt);
        if (rec(h))
            SendMessage(h, WM_CONTEXTMENU, (WPARAM)h, MAKELPARAM(wordOf((g.x())), wordOf((g.y()))));
    });
    return v;
}

ControlImpl* makeListViewImpl(WindowRec* p)
{
    auto* i = new ListViewImpl(p);
    i->m_bEditLabels = p->dwStyle & LVS_EDITLABELS;
    return i;
}

// ---- tree view -----------------------------------------------------------------------

// A tree view lays its items out as the desktop's tree control does, so that
// a label fits where it fits there: each level is indented by the control's
// indent (a small icon's width and 3, at 96 dots per inch, unless the owner
// sets another), the state picture stands at the item's left, the normal
// picture after it, and the label's rectangle holds its text with an edge
// width on each side. The toolkit's own item puts margins round the picture
// and the text, which pushes deep labels out of a narrow tree.
constexpr int nTreeDefaultIndent = 19;
constexpr int nTreeLabelMargin = 2;
// The item's normal picture (of the normal image list).
constexpr int nTreeNormalImageRole = Qt::UserRole + 2;

class KvTreeItemLayout : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The pictures' places are the lists' picture sizes; none without a list.
    QSize m_szState, m_szNormal;

    // The label's rectangle in an item's rectangle (which starts after the
    // item's indent).
    QRect labelRect(const QRect& rcItem, const QFont& font, const QString& strText) const
    {
        const int x = rcItem.left() + m_szState.width() + m_szNormal.width();
        return QRect(x, rcItem.top(), nAdvanceOf(font, strText) + 2 * nTreeLabelMargin, rcItem.height());
    }
    // A label's text in its font, looked at once: the style's measure of a
    // row changes with the row's picture, the text's does not. The measures
    // are the program's, not one tree's: every window a house opens in
    // brings a list of its own, whose labels (the nodes' names, the types',
    // the designs') the lists before it shaped already.
    struct SLabel
    {
        int nAdvance = 0;
        // One line of characters the font's own face draws: the style's
        // height of such a label is that face's line, whatever the characters.
        bool bFaceLine = false;
    };
    SLabel labelOf(const QFont& font, const QString& strText) const
    {
        QHash<std::pair<QString, QFont>, SLabel>& labels = sharedLabels();
        const std::pair<QString, QFont> key(strText, font);
        if (const auto it = labels.constFind(key); it != labels.cend())
            return *it;
        const SLabel label {QFontMetrics(font).horizontalAdvance(strText), bFaceLine(font, strText)};
        if (labels.size() >= 4096)
            labels.clear();
        labels.insert(key, label);
        return label;
    }
    // The fonts kept go with the application that made them: a font's faces
    // are let go when it ends, and a later application has faces of its own.
    static QHash<std::pair<QString, QFont>, SLabel>& sharedLabels()
    {
        static QHash<std::pair<QString, QFont>, SLabel> labels;
        static bool bHeld = false;
        if (!bHeld) {
            bHeld = true;
            qAddPostRoutine([] {
                labels.clear();
                bHeld = false;
            });
        }
        return labels;
    }
    int nAdvanceOf(const QFont& font, const QString& strText) const { return labelOf(font, strText).nAdvance; }
    QRect labelRect(const QStyleOptionViewItem& opt, const QModelIndex& idx) const
    {
        QStyleOptionViewItem o(opt);
        initStyleOption(&o, idx);
        return labelRect(opt.rect, o.font, o.text);
    }

    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // A tree sized to its contents asks every item's size at every change
        // of its layout (a house's truss list hundreds of times while it
        // fills), and shaping the text is most of each answer: an item that
        // shows the same as an item asked before gets that item's measures.
        // The pictures' places only add to them.
        QStyleOptionViewItem o(opt);
        initStyleOption(&o, idx);
        const bool bCheckItem = bChecks(idx);
        const SLabel label = bCheckItem ? SLabel {} : labelOf(o.font, o.text);
        const SSizeKey key = sizeKey(o, bCheckItem, label.bFaceLine);
        // A size the item names itself is its own, never another's.
        const bool bOwnSize = idx.data(Qt::SizeHintRole).isValid();
        STextSize t;
        if (const auto it = m_sizes.constFind(key); it != m_sizes.cend() && !bOwnSize)
            t = *it;
        else {
            t.szStyled = QStyledItemDelegate::sizeHint(opt, idx);
            if (!bCheckItem)
                t.nLineHeight = QFontMetrics(o.font).height();
            if (m_sizes.size() >= 4096)
                m_sizes.clear();
            if (!bOwnSize)
                m_sizes.insert(key, t);
        }
        if (bCheckItem)
            return t.szStyled;
        // As labelRect places the label in an item of that height.
        const int cy = std::max({t.nLineHeight + 2, m_szState.height(), m_szNormal.height()});
        const int cx = m_szState.width() + m_szNormal.width() + label.nAdvance + 2 * nTreeLabelMargin;
        return QSize(cx, std::max(t.szStyled.height(), cy));
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        if (bChecks(idx)) {
            QStyledItemDelegate::paint(p, opt, idx);
            return;
        }
        QStyleOptionViewItem o(opt);
        initStyleOption(&o, idx);
        const QRect rc = opt.rect;
        const auto picture = [&](const QVariant& v, const QSize& sz, int x) {
            const QIcon icon = v.value<QIcon>();
            if (!icon.isNull() && !sz.isEmpty())
                icon.paint(p, QRect(QPoint(x, rc.top() + (rc.height() - sz.height()) / 2), sz));
        };
        picture(idx.data(Qt::DecorationRole), m_szState, rc.left());
        picture(idx.data(nTreeNormalImageRole), m_szNormal, rc.left() + m_szState.width());
        const QRect rcLabel = labelRect(rc, o.font, o.text);
        const bool bSelected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup cg = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        p->save();
        if (bSelected)
            p->fillRect(rcLabel, opt.palette.brush(cg, QPalette::Highlight));
        p->setFont(o.font);
        p->setPen(opt.palette.color(cg, bSelected ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(rcLabel.adjusted(nTreeLabelMargin, 0, -nTreeLabelMargin, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, o.text);
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect f;
            f.QStyleOption::operator=(opt);
            f.rect = rcLabel;
            f.backgroundColor = opt.palette.color(cg, bSelected ? QPalette::Highlight : QPalette::Base);
            if (const QWidget* w = opt.widget)
                w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, w);
        }
        p->restore();
    }

    void updateEditorGeometry(QWidget* pEditor, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        if (bChecks(idx)) {
            QStyledItemDelegate::updateEditorGeometry(pEditor, opt, idx);
            return;
        }
        // The editor starts on the label and leaves room to type.
        QRect rc = labelRect(opt, idx);
        rc.setWidth(std::max(rc.width(), opt.rect.right() - rc.left() + 1));
        pEditor->setGeometry(rc);
    }

private:
    // A tree with check boxes draws them as the toolkit does.
    static bool bChecks(const QModelIndex& idx) { return idx.data(Qt::CheckStateRole).isValid(); }

    // A line's height is its faces' ascent and descent: a text laid out in
    // the font's own face alone (no character taken from a fallback face,
    // none of another script, which may pick another face, no line break)
    // is as high as any other such text.
    bool bFaceLine(const QFont& font, const QString& strText) const
    {
        if (strText.isEmpty())
            return false;
        const QRawFont& face = faceOf(font);
        if (!face.isValid())
            return false;
        for (const QChar c : strText) {
            const char16_t u = c.unicode();
            const QChar::Script script = c.script();
            if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 || c.isSurrogate() ||
                (script != QChar::Script_Common && script != QChar::Script_Latin && script != QChar::Script_Inherited) ||
                !face.supportsCharacter(c))
                return false;
        }
        return true;
    }
    const QRawFont& faceOf(const QFont& font) const
    {
        for (const auto& kv : m_faces)
            if (kv.first == font)
                return kv.second;
        if (m_faces.size() >= 16)
            m_faces.clear();
        m_faces.emplace_back(font, QRawFont::fromFont(font));
        return m_faces.back().second;
    }

private:
    // Everything an item's measures are made of: its text and font, what the
    // style lays out beside the text and the style. A picture counts by
    // whether there is one and by the size the style gives it, which is all
    // the style measures of it: a refill whose rows show pictures made anew
    // finds the measures of the rows before it. A row without a check box
    // takes only the height of the style's measure, so its text counts only
    // where its line may be higher than the face's (a house's truss list,
    // hundreds of names, is measured once by the style, not once per name).
    struct SSizeKey
    {
        QString strText;
        QFont font;
        quintptr nStyle = 0;
        std::array<int, 11> aNumbers {};
        bool operator==(const SSizeKey& o) const
        {
            return aNumbers == o.aNumbers && nStyle == o.nStyle && strText == o.strText &&
                   font == o.font;
        }
    };
    friend size_t qHash(const SSizeKey& k, size_t nSeed = 0)
    {
        size_t n = qHash(k.strText, nSeed) ^ qHash(k.font, nSeed);
        for (int i : k.aNumbers)
            n = n * 31 + size_t(i);
        return n;
    }
    SSizeKey sizeKey(const QStyleOptionViewItem& o, bool bCheckItem, bool bFaceLineLabel) const
    {
        const bool bWraps = o.features.testFlag(QStyleOptionViewItem::WrapText);
        const bool bAnyText = !bCheckItem && !bWraps && bFaceLineLabel;
        const QStyle* pStyle = o.widget != nullptr ? o.widget->style() : QApplication::style();
        return SSizeKey {bAnyText ? QString() : o.text, o.font, quintptr(pStyle),
                         {bCheckItem ? 1 : 0, int(o.features), o.decorationSize.width(), o.decorationSize.height(),
                          int(o.decorationPosition), int(o.displayAlignment), int(o.textElideMode), int(o.checkState),
                          bWraps ? o.rect.width() : -1, o.icon.isNull() ? 0 : 1, bAnyText ? 1 : 0}};
    }

    // The style's size of an item and the height of a line in its font.
    struct STextSize
    {
        QSize szStyled;
        int nLineHeight = 0;
    };
    mutable QHash<SSizeKey, STextSize> m_sizes;
    mutable std::vector<std::pair<QFont, QRawFont>> m_faces;
};

// The tree's one column is as wide as its widest shown row, as the desktop
// tree's sideways extent is. The toolkit's header asks the view for that
// width at every change of its geometry (each caret move, each resize), and
// the answer walks every row: the width is measured once after the rows
// change and kept until they change again.
class KvTreeWidget : public QTreeWidget
{
public:
    KvTreeWidget()
    {
        // Every shown row counts, not only those near the scrolled place, so
        // the width does not depend on where the tree is scrolled to.
        header()->setResizeContentsPrecision(-1);
        const auto changed = [this] { m_bMeasure = true; };
        QAbstractItemModel* pModel = model();
        m_aNotes[0] = connect(pModel, &QAbstractItemModel::rowsInserted, this, changed);
        m_aNotes[1] = connect(pModel, &QAbstractItemModel::rowsRemoved, this, changed);
        m_aNotes[2] = connect(pModel, &QAbstractItemModel::rowsMoved, this, changed);
        m_aNotes[3] = connect(pModel, &QAbstractItemModel::dataChanged, this, changed);
        m_aNotes[4] = connect(pModel, &QAbstractItemModel::layoutChanged, this, changed);
        m_aNotes[5] = connect(pModel, &QAbstractItemModel::modelReset, this, changed);
        m_aNotes[6] = connect(this, &QTreeView::expanded, this, changed);
        m_aNotes[7] = connect(this, &QTreeView::collapsed, this, changed);
    }
    // The tree widget's own destructor empties its model, whose removals
    // would note a change in this part of the object, already gone.
    ~KvTreeWidget() override
    {
        for (const QMetaObject::Connection& note : m_aNotes)
            disconnect(note);
    }
    // What the rows' sizes are made of changed outside the model: the
    // indent, the pictures' places.
    void noteRowsLook() { m_bMeasure = true; }
    // A font the item's label is drawn in as before leaves every row's
    // width as it was. Every state an item takes gives it a font (the bold
    // state's), and the first one, on an item that had only the view's,
    // came after the width was measured: the whole tree measured again.
    void setItemFont(QTreeWidgetItem* pItem, const QFont& f)
    {
        const QFont& fView = font();
        const bool bSameLook = pItem->font(0).resolve(fView) == f.resolve(fView);
        const bool bMeasure = m_bMeasure;
        pItem->setFont(0, f);
        if (bSameLook)
            m_bMeasure = bMeasure;
    }

    void doItemsLayout() override
    {
        m_bMeasure = true;
        QTreeWidget::doItemsLayout();
    }

protected:
    // A right press leaves the selection and the caret as they are, as the
    // desktop tree's does: the program chooses the pressed item itself where
    // it wants it (the truss list's menu acts on all its chosen trusses),
    // and the toolkit's own press would make that item the only one chosen.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::RightButton)
            e->accept();
        else
            QTreeWidget::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::RightButton)
            e->accept();
        else
            QTreeWidget::mouseDoubleClickEvent(e);
    }

    int sizeHintForColumn(int nColumn) const override
    {
        // A layout still to come may bring rows of its own.
        const_cast<KvTreeWidget*>(this)->executeDelayedItemsLayout();
        if (m_bMeasure || nColumn != 0) {
            const int cx = QTreeWidget::sizeHintForColumn(nColumn);
            if (nColumn != 0)
                return cx;
            m_nWidth = cx;
            m_bMeasure = false;
        }
        return m_nWidth;
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            m_bMeasure = true;
        QTreeWidget::changeEvent(e);
    }

private:
    mutable bool m_bMeasure = true;
    mutable int m_nWidth = -1;
    QMetaObject::Connection m_aNotes[8];
};

class TreeViewImpl : public ControlImpl
{
public:
    explicit TreeViewImpl(WindowRec* p) : m_view(qobject_cast<QTreeWidget*>(p->widget.data())) {}

    struct Node
    {
        std::string text;
        LPARAM lParam = 0;
        UINT state = 0;
        int iImage = 0, iSelImage = 0, cChildren = 0;
        QTreeWidgetItem* item = nullptr;
    };

    HTREEITEM handleOf(QTreeWidgetItem* it) const
    {
        if (!it)
            return nullptr;
        return (HTREEITEM)(uintptr_t)it->data(0, Qt::UserRole + 1).value<qulonglong>();
    }
    Node* node(HTREEITEM h)
    {
        auto it = m_nodes.find((uintptr_t)h);
        return it == m_nodes.end() ? nullptr : &it->second;
    }
    QTreeWidgetItem* item(HTREEITEM h)
    {
        Node* n = node(h);
        return n ? n->item : nullptr;
    }

    void fill(TVITEM& tv, Node& n)
    {
        if (tv.mask & TVIF_TEXT)
            textOut(n.text, tv.pszText, tv.cchTextMax);
        if (tv.mask & TVIF_PARAM)
            tv.lParam = n.lParam;
        if (tv.mask & TVIF_STATE)
            tv.state = currentState(n) & (tv.stateMask ? tv.stateMask : 0xFFFF);
        if (tv.mask & TVIF_IMAGE)
            tv.iImage = n.iImage;
        if (tv.mask & TVIF_SELECTEDIMAGE)
            tv.iSelectedImage = n.iSelImage;
        if (tv.mask & TVIF_CHILDREN)
            tv.cChildren = n.item ? (n.item->childCount() ? 1 : n.cChildren) : 0;
    }

    UINT currentState(Node& n)
    {
        // The selected state is the item's own: the caret carries it, and a
        // program may give it to further items (multiple selection).
        UINT s = n.state & ~TVIS_EXPANDED;
        if (n.item && n.item->isExpanded())
            s |= TVIS_EXPANDED;
        if (m_bCheckBoxes && n.item)
            s = (s & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(n.item->checkState(0) == Qt::Checked ? 2 : 1);
        return s;
    }

    void apply(const TVITEM& tv, Node& n)
    {
        m_bBusy = true;
        if (tv.mask & TVIF_TEXT) {
            n.text = tv.pszText ? tv.pszText : "";
            n.item->setText(0, toQt(n.text));
        }
        if (tv.mask & TVIF_PARAM)
            n.lParam = tv.lParam;
        if (tv.mask & TVIF_IMAGE) {
            n.iImage = tv.iImage;
            showNormalImage(n);
        }
        if (tv.mask & TVIF_SELECTEDIMAGE)
            n.iSelImage = tv.iSelectedImage;
        if (tv.mask & TVIF_CHILDREN) {
            n.cChildren = tv.cChildren;
            n.item->setChildIndicatorPolicy(tv.cChildren ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        }
        if (tv.mask & TVIF_STATE) {
            UINT mask = tv.stateMask;
            n.state = (n.state & ~mask) | (tv.state & mask);
            QFont f = n.item->font(0);
            f.setBold(n.state & TVIS_BOLD);
            if (auto* pTree = dynamic_cast<KvTreeWidget*>(m_view.data()))
                pTree->setItemFont(n.item, f);
            else
                n.item->setFont(0, f);
            if (mask & TVIS_EXPANDED)
                n.item->setExpanded(tv.state & TVIS_EXPANDED);
            // A row drawn as chosen or not already is left alone: the
            // selection model's answer costs as much as a change, and the
            // program sets the state of every row of a list it fills.
            if ((mask & TVIS_SELECTED) && n.item->isSelected() != bool(n.state & TVIS_SELECTED))
                n.item->setSelected(n.state & TVIS_SELECTED);
            if ((mask & TVIS_STATEIMAGEMASK) && m_bCheckBoxes)
                n.item->setCheckState(0, ((tv.state & TVIS_STATEIMAGEMASK) >> 12) == 2 ? Qt::Checked : Qt::Unchecked);
            if ((mask & TVIS_STATEIMAGEMASK) && !m_bCheckBoxes)
                showStateImage(n);
        }
        m_bBusy = false;
    }

    // One picture for each image of the lists: a house's truss list shows a
    // few pictures on hundreds of rows, and a row's size is told apart by its
    // picture, so a picture made anew for every row would have every row
    // measured anew at the next fill. An image changed in its list has
    // another key and gets a picture of its own.
    QIcon iconOf(const QImage& image)
    {
        const qint64 nKey = image.cacheKey();
        if (const auto it = m_icons.constFind(nKey); it != m_icons.cend())
            return *it;
        if (m_icons.size() >= 256)
            m_icons.clear();
        const QIcon icon(QPixmap::fromImage(image));
        m_icons.insert(nKey, icon);
        return icon;
    }

    // The state image index picks a picture of the state image list, shown
    // before the label; index 0 shows none, as does an index past the list.
    void showStateImage(Node& n)
    {
        if (!n.item)
            return;
        const int nIndex = int((n.state & TVIS_STATEIMAGEMASK) >> 12);
        QIcon icon;
        if (m_himlState != nullptr && nIndex > 0 && nIndex < ImageList_GetImageCount(m_himlState))
            if (HICON hIcon = ImageList_GetIcon(m_himlState, nIndex, ILD_NORMAL)) {
                if (QImage* pImage = imageOfHandle(hIcon))
                    icon = iconOf(*pImage);
                DestroyIcon(hIcon);
            }
        n.item->setIcon(0, icon);
    }
    // The normal picture: the item's image index in the normal image list.
    void showNormalImage(Node& n)
    {
        if (!n.item)
            return;
        QIcon icon;
        if (m_himlNormal != nullptr && n.iImage >= 0 && n.iImage < ImageList_GetImageCount(m_himlNormal))
            if (HICON hIcon = ImageList_GetIcon(m_himlNormal, n.iImage, ILD_NORMAL)) {
                if (QImage* pImage = imageOfHandle(hIcon))
                    icon = iconOf(*pImage);
                DestroyIcon(hIcon);
            }
        n.item->setData(0, nTreeNormalImageRole, icon.isNull() ? QVariant() : QVariant(icon));
    }
    KvTreeItemLayout* layout() const { return m_view ? dynamic_cast<KvTreeItemLayout*>(m_view->itemDelegate()) : nullptr; }

    void removeNode(WindowRec* p, QTreeWidgetItem* it)
    {
        while (it->childCount())
            removeNode(p, it->child(0));
        HTREEITEM h = handleOf(it);
        if (Node* n = node(h)) {
            NMTREEVIEW nm{};
            nm.action = 0;
            nm.itemOld.hItem = h;
            nm.itemOld.lParam = n->lParam;
            nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
            notifyParent(p, TVN_DELETEITEM, &nm.hdr);
        }
        m_nodes.erase((uintptr_t)h);
        m_bBusy = true;
        delete it;
        m_bBusy = false;
    }

    QTreeWidgetItem* visibleNeighbour(QTreeWidgetItem* it, bool bNext)
    {
        if (!m_view || !it)
            return nullptr;
        return bNext ? m_view->itemBelow(it) : m_view->itemAbove(it);
    }

    NMTREEVIEW expandInfo(QTreeWidgetItem* it, bool bExpand)
    {
        NMTREEVIEW nm{};
        nm.action = bExpand ? TVE_EXPAND : TVE_COLLAPSE;
        nm.itemNew.hItem = handleOf(it);
        nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
        if (Node* n = node(nm.itemNew.hItem)) {
            nm.itemNew.lParam = n->lParam;
            nm.itemNew.state = currentState(*n);
        }
        return nm;
    }
    // TVN_ITEMEXPANDING before a user's expand or collapse: true when the
    // parent lets it go ahead.
    bool askExpand(WindowRec* p, QTreeWidgetItem* it, bool bExpand)
    {
        NMTREEVIEW nm = expandInfo(it, bExpand);
        return notifyParent(p, TVN_ITEMEXPANDING, &nm.hdr) == 0;
    }
    void noteExpanded(WindowRec* p, QTreeWidgetItem* it, bool bExpand)
    {
        NMTREEVIEW nm = expandInfo(it, bExpand);
        notifyParent(p, TVN_ITEMEXPANDED, &nm.hdr);
    }
    // A user's expand or collapse from the keyboard.
    void userExpand(WindowRec* p, QTreeWidgetItem* it, bool bExpand)
    {
        HWND h = toHandle(p);
        if (!it->childCount() || it->isExpanded() == bExpand || !askExpand(p, it, bExpand) || !rec(h))
            return;
        m_bBusy = true;
        it->setExpanded(bExpand);
        m_bBusy = false;
        // A collapse hiding the caret moves it to the collapsed item.
        for (QTreeWidgetItem* c = m_lastCurrent; !bExpand && c; c = c->parent())
            if (c->parent() == it) {
                selectItem(p, it, TVC_BYKEYBOARD);
                break;
            }
        if (rec(h))
            noteExpanded(p, it, bExpand);
    }

    void markSelected(QTreeWidgetItem* it, bool bSelected)
    {
        Node* n = node(handleOf(it));
        if (!n)
            return;
        n->state = bSelected ? (n->state | TVIS_SELECTED) : (n->state & ~TVIS_SELECTED);
        m_bBusy = true;
        it->setSelected(bSelected);
        m_bBusy = false;
    }

    // Selection by the program or the user: TVN_SELCHANGING may refuse a
    // user's change; TVN_SELCHANGED follows every change.
    bool selectItem(WindowRec* p, QTreeWidgetItem* it, UINT action)
    {
        if (!m_view)
            return false;
        QTreeWidgetItem* old = m_lastCurrent;
        if (old == it)
            return true;
        NMTREEVIEW nm{};
        nm.action = action;
        nm.itemOld.hItem = handleOf(old);
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemNew.hItem = handleOf(it);
        nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
        if (Node* n = node(nm.itemOld.hItem))
            nm.itemOld.lParam = n->lParam;
        if (Node* n = node(nm.itemNew.hItem))
            nm.itemNew.lParam = n->lParam;
        HWND h = toHandle(p);
        if (notifyParent(p, TVN_SELCHANGING, &nm.hdr)) {
            m_bBusy = true;
            m_view->setCurrentItem(old);
            m_bBusy = false;
            return false;
        }
        if (!rec(h))
            return false;
        // The caret moves alone, as in the Windows control: only the old
        // caret item loses its selection, so items a multiple-selection
        // tree marked stay marked (the toolkit's own move would clear them).
        m_bBusy = true;
        m_view->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
        m_bBusy = false;
        m_lastCurrent = it;
        markSelected(old, false);
        markSelected(it, true);
        notifyParent(p, TVN_SELCHANGED, &nm.hdr);
        return true;
    }

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        switch (msg) {
        case TVM_SETIMAGELIST: {
            const bool bState = int(wParam) == TVSIL_STATE;
            HIMAGELIST& hSlot = bState ? m_himlState : m_himlNormal;
            HIMAGELIST hOld = hSlot;
            hSlot = (HIMAGELIST)lParam;
            if (bState && m_bCheckBoxes)
                return (LRESULT)hOld;
            int cx = 0, cy = 0;
            if (hSlot == nullptr || !ImageList_GetIconSize(hSlot, &cx, &cy))
                cx = cy = 0;
            if (KvTreeItemLayout* pLayout = layout())
                (bState ? pLayout->m_szState : pLayout->m_szNormal) = QSize(cx, cy);
            if (bState && m_view && cx > 0)
                m_view->setIconSize(QSize(cx, cy));
            m_bBusy = true;
            for (auto& [id, n] : m_nodes)
                bState ? showStateImage(n) : showNormalImage(n);
            m_bBusy = false;
            if (m_view)
                m_view->doItemsLayout();
            return (LRESULT)hOld;
        }
        case TVM_GETIMAGELIST:
            return (LRESULT)(int(wParam) == TVSIL_STATE ? m_himlState : m_himlNormal);
        case TVM_GETINDENT:
            return m_view ? m_view->indentation() : 0;
        case TVM_SETINDENT:
            if (m_view) {
                m_view->setIndentation(std::max(0, int(wParam)));
                if (auto* pTree = dynamic_cast<KvTreeWidget*>(m_view.data()))
                    pTree->noteRowsLook();
                // Every row moves sideways, and the toolkit lays nothing out
                // for a new indent: the column would keep the old width.
                m_view->doItemsLayout();
            }
            return 0;
        case TVM_INSERTITEM: {
            auto* is = (TVINSERTSTRUCT*)lParam;
            if (!is || !m_view)
                return 0;
            QTreeWidgetItem* parent = (is->hParent == TVI_ROOT || !is->hParent) ? nullptr : item(is->hParent);
            if (is->hParent && is->hParent != TVI_ROOT && !parent)
                return 0;
            auto* it = new QTreeWidgetItem;
            uintptr_t id = ++m_nNextId;
            it->setData(0, Qt::UserRole + 1, QVariant::fromValue<qulonglong>(id));
            Node n;
            n.item = it;
            n.text = (is->item.mask & TVIF_TEXT) && is->item.pszText ? is->item.pszText : "";
            it->setText(0, toQt(n.text));
            if (m_bCheckBoxes)
                it->setCheckState(0, Qt::Unchecked);
            int count = parent ? parent->childCount() : m_view->topLevelItemCount();
            int at = count;
            HTREEITEM after = is->hInsertAfter;
            if (after == TVI_FIRST)
                at = 0;
            else if (after == TVI_SORT) {
                at = 0;
                while (at < count) {
                    QTreeWidgetItem* s = parent ? parent->child(at) : m_view->topLevelItem(at);
                    if (compareNoCase1252(fromQt(s->text(0)), n.text) > 0)
                        break;
                    ++at;
                }
            } else if (after != TVI_LAST) {
                if (QTreeWidgetItem* a = item(after)) {
                    int idx = parent ? parent->indexOfChild(a) : m_view->indexOfTopLevelItem(a);
                    if (idx >= 0)
                        at = idx + 1;
                }
            }
            m_bBusy = true;
            if (parent)
                parent->insertChild(at, it);
            else
                m_view->insertTopLevelItem(at, it);
            m_bBusy = false;
            m_nodes[id] = n;
            TVITEM tv = is->item;
            tv.mask &= ~TVIF_TEXT;
            apply(tv, m_nodes[id]);
            return (LRESULT)id;
        }
        case TVM_DELETEITEM: {
            HTREEITEM h = (HTREEITEM)lParam;
            if (!m_view)
                return FALSE;
            if (h == TVI_ROOT || !h) {
                while (m_view->topLevelItemCount())
                    removeNode(p, m_view->topLevelItem(0));
                m_lastCurrent = nullptr;
                return TRUE;
            }
            QTreeWidgetItem* it = item(h);
            if (!it)
                return FALSE;
            bool bWasCurrent = false;
            for (QTreeWidgetItem* c = m_lastCurrent; c; c = c->parent())
                if (c == it)
                    bWasCurrent = true;
            if (bWasCurrent)
                m_lastCurrent = nullptr;
            removeNode(p, it);
            if (bWasCurrent && m_view->currentItem())
                selectItem(p, m_view->currentItem(), TVC_UNKNOWN);
            return TRUE;
        }
        case TVM_EXPAND: {
            QTreeWidgetItem* it = item((HTREEITEM)lParam);
            if (!it)
                return FALSE;
            UINT code = UINT(wParam) & 3;
            bool bExpand = code == TVE_EXPAND || (code == TVE_TOGGLE && !it->isExpanded());
            m_bBusy = true;
            it->setExpanded(bExpand);
            m_bBusy = false;
            return TRUE;
        }
        case TVM_GETNEXTITEM: {
            HTREEITEM h = (HTREEITEM)lParam;
            QTreeWidgetItem* it = item(h);
            if (!m_view)
                return 0;
            switch (UINT(wParam)) {
            case TVGN_ROOT:
                return (LRESULT)handleOf(m_view->topLevelItem(0));
            case TVGN_CARET:
                return (LRESULT)handleOf(m_lastCurrent);
            case TVGN_DROPHILITE:
                return 0;
            case TVGN_FIRSTVISIBLE:
                return (LRESULT)handleOf(m_view->itemAt(2, 2) ? m_view->itemAt(2, 2) : m_view->topLevelItem(0));
            case TVGN_LASTVISIBLE: {
                QTreeWidgetItem* last = m_view->topLevelItem(m_view->topLevelItemCount() - 1);
                while (last && last->isExpanded() && last->childCount())
                    last = last->child(last->childCount() - 1);
                return (LRESULT)handleOf(last);
            }
            }
            if (!it)
                return 0;
            switch (UINT(wParam)) {
            case TVGN_NEXT: {
                QTreeWidgetItem* par = it->parent();
                int idx = par ? par->indexOfChild(it) : m_view->indexOfTopLevelItem(it);
                int n = par ? par->childCount() : m_view->topLevelItemCount();
                return idx + 1 < n ? (LRESULT)handleOf(par ? par->child(idx + 1) : m_view->topLevelItem(idx + 1)) : 0;
            }
            case TVGN_PREVIOUS: {
                QTreeWidgetItem* par = it->parent();
                int idx = par ? par->indexOfChild(it) : m_view->indexOfTopLevelItem(it);
                return idx > 0 ? (LRESULT)handleOf(par ? par->child(idx - 1) : m_view->topLevelItem(idx - 1)) : 0;
            }
            case TVGN_PARENT:
                return (LRESULT)handleOf(it->parent());
            case TVGN_CHILD:
                return it->childCount() ? (LRESULT)handleOf(it->child(0)) : 0;
            case TVGN_NEXTVISIBLE:
                return (LRESULT)handleOf(visibleNeighbour(it, true));
            case TVGN_PREVIOUSVISIBLE:
                return (LRESULT)handleOf(visibleNeighbour(it, false));
            }
            return 0;
        }
        case TVM_SELECTITEM: {
            if (UINT(wParam) != TVGN_CARET && UINT(wParam) != TVGN_FIRSTVISIBLE)
                return TRUE;
            QTreeWidgetItem* it = item((HTREEITEM)lParam);
            if (UINT(wParam) == TVGN_FIRSTVISIBLE) {
                if (it && m_view)
                    m_view->scrollToItem(it, QAbstractItemView::PositionAtTop);
                return it != nullptr;
            }
            if (lParam && !it)
                return FALSE;
            if (it)
                for (QTreeWidgetItem* par = it->parent(); par; par = par->parent())
                    par->setExpanded(true);
            return selectItem(p, it, TVC_UNKNOWN);
        }
        case TVM_GETITEM:
        case TVM_SETITEM: {
            auto* tv = (TVITEM*)lParam;
            if (!tv)
                return FALSE;
            Node* n = node(tv->hItem);
            if (!n)
                return FALSE;
            if (msg == TVM_GETITEM)
                fill(*tv, *n);
            else
                apply(*tv, *n);
            return TRUE;
        }
        case TVM_GETITEMSTATE: {
            Node* n = node((HTREEITEM)wParam);
            return n ? currentState(*n) & UINT(lParam) : 0;
        }
        case TVM_GETCOUNT:
            return LRESULT(m_nodes.size());
        case TVM_ENSUREVISIBLE:
            if (QTreeWidgetItem* it = item((HTREEITEM)lParam)) {
                for (QTreeWidgetItem* par = it->parent(); par; par = par->parent())
                    par->setExpanded(true);
                m_view->scrollToItem(it);
            }
            return TRUE;
        case TVM_GETITEMRECT: {
            auto* r = (RECT*)lParam;
            if (!r || !m_view)
                return FALSE;
            QTreeWidgetItem* it = item(*(HTREEITEM*)lParam);
            if (!it)
                return FALSE;
            QRect q = m_view->visualItemRect(it);
            if (q.isEmpty())
                return FALSE;
            // With wParam the label alone, else the whole line.
            if (wParam == 0)
                q = QRect(0, q.top(), std::max(m_view->viewport()->width(), q.right() + 1), q.height());
            else if (KvTreeItemLayout* pLayout = layout(); pLayout && !m_bCheckBoxes)
            {
                // The item's font as it is drawn: its own over the tree's.
                const QVariant vFont = it->data(0, Qt::FontRole);
                const QFont font = vFont.isValid() ? vFont.value<QFont>().resolve(m_view->font()) : m_view->font();
                q = pLayout->labelRect(q, font, it->text(0));
            }
            q.translate(m_view->viewport()->pos());
            *r = {q.left(), q.top(), q.right() + 1, q.bottom() + 1};
            return TRUE;
        }
        case TVM_HITTEST: {
            auto* ht = (TVHITTESTINFO*)lParam;
            if (!ht || !m_view)
                return 0;
            QTreeWidgetItem* it = m_view->itemAt(QPoint(ht->pt.x, ht->pt.y) - m_view->viewport()->pos());
            ht->hItem = handleOf(it);
            ht->flags = it ? TVHT_ONITEMLABEL : TVHT_NOWHERE;
            return (LRESULT)ht->hItem;
        }
        case TVM_SORTCHILDREN: {
            QTreeWidgetItem* it = item((HTREEITEM)lParam);
            m_bBusy = true;
            if (it)
                it->sortChildren(0, Qt::AscendingOrder);
            else if (m_view)
                m_view->sortItems(0, Qt::AscendingOrder);
            m_bBusy = false;
            return TRUE;
        }
        case TVM_SORTCHILDRENCB: {
            // The caller's comparison orders the children by their item
            // data; equal ones keep their order.
            auto* sort = (TVSORTCB*)lParam;
            if (!sort || !sort->lpfnCompare)
                return FALSE;
            QTreeWidgetItem* parent = item(sort->hParent);
            if (!parent && sort->hParent != nullptr && sort->hParent != TVI_ROOT)
                return FALSE;
            QList<QTreeWidgetItem*> children;
            m_bBusy = true;
            if (parent)
                children = parent->takeChildren();
            else if (m_view)
                while (m_view->topLevelItemCount() > 0)
                    children.append(m_view->takeTopLevelItem(0));
            std::stable_sort(children.begin(), children.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
                Node* na = node(handleOf(a));
                Node* nb = node(handleOf(b));
                return sort->lpfnCompare(na ? na->lParam : 0, nb ? nb->lParam : 0, sort->lParam) < 0;
            });
            if (parent)
                parent->addChildren(children);
            else if (m_view)
                m_view->addTopLevelItems(children);
            m_bBusy = false;
            return TRUE;
        }
        case TVM_EDITLABEL: {
            // The owner may refuse the edit or change the text it starts from.
            QTreeWidgetItem* it = item((HTREEITEM)lParam);
            Node* n = node((HTREEITEM)lParam);
            if (!it || !n || !m_view || !(p->dwStyle & TVS_EDITLABELS))
                return 0;
            endLabelEdit(p, true);
            NMTVDISPINFO di{};
            di.item.hItem = (HTREEITEM)lParam;
            di.item.mask = TVIF_TEXT | TVIF_PARAM;
            di.item.pszText = n->text.data();
            di.item.lParam = n->lParam;
            if (notifyParent(p, TVN_BEGINLABELEDIT, &di.hdr) != 0 || !(it = item((HTREEITEM)lParam)))
                return 0;
            m_hEditing = (HTREEITEM)lParam;
            m_bBusy = true;
            it->setFlags(it->flags() | Qt::ItemIsEditable);
            m_bBusy = false;
            m_view->editItem(it, 0);
            return 1;
        }
        case TVM_ENDEDITLABELNOW:
            return endLabelEdit(p, wParam != 0) ? TRUE : FALSE;
        case WM_KEYDOWN:
            // The arrows move the caret one visible item, as the system's
            // tree does, so a window that handles them first can pass them on.
            if ((wParam == VK_UP || wParam == VK_DOWN) && m_view) {
                QTreeWidgetItem* from = m_lastCurrent ? m_lastCurrent : m_view->topLevelItem(0);
                QTreeWidgetItem* to = m_lastCurrent ? visibleNeighbour(from, wParam == VK_DOWN) : from;
                if (to) {
                    selectItem(p, to, TVC_BYKEYBOARD);
                    if (m_view)
                        m_view->scrollToItem(to);
                }
                return 0;
            }
            // Left collapses the caret (or goes to its parent), right expands it.
            if ((wParam == VK_LEFT || wParam == VK_RIGHT) && m_lastCurrent) {
                QTreeWidgetItem* it = m_lastCurrent;
                if (wParam == VK_RIGHT)
                    userExpand(p, it, true);
                else if (it->isExpanded() && it->childCount())
                    userExpand(p, it, false);
                else if (it->parent())
                    selectItem(p, it->parent(), TVC_BYKEYBOARD);
                return 0;
            }
            break;
        case WM_GETDLGCODE:
            // While a label is edited its editor takes every key: Return
            // ends the edit and Escape drops it, neither closes the dialog.
            if (m_view) {
                QWidget* pFocus = QApplication::focusWidget();
                if (pFocus && pFocus != m_view && m_view->isAncestorOf(pFocus))
                    return DLGC_WANTALLKEYS;
            }
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        }
        bHandled = false;
        return 0;
    }

    // Closes a running label edit as its editor would: keeping the typed
    // text tells the owner about it, dropping it tells it the edit was cancelled.
    bool endLabelEdit(WindowRec* p, bool bCancel)
    {
        QTreeWidgetItem* it = item(m_hEditing);
        QWidget* pEditor = it && m_view ? m_view->itemWidget(it, 0) : nullptr;
        if (it && m_view && !pEditor)
            pEditor = m_view->indexWidget(m_view->indexFromItem(it, 0));
        if (!pEditor) {
            if (m_hEditing)
                finishLabelEdit(p, bCancel);
            return m_hEditing == nullptr;
        }
        QAbstractItemDelegate* pDelegate = m_view->itemDelegate();
        if (!bCancel)
            Q_EMIT pDelegate->commitData(pEditor);
        Q_EMIT pDelegate->closeEditor(pEditor, bCancel ? QAbstractItemDelegate::RevertModelCache
                                                       : QAbstractItemDelegate::SubmitModelCache);
        if (m_hEditing)
            finishLabelEdit(p, bCancel);
        return true;
    }
    // The owner hears how the edit ended and decides whether the label takes
    // the new text.
    void finishLabelEdit(WindowRec* p, bool bCancel)
    {
        HTREEITEM h = m_hEditing;
        m_hEditing = nullptr;
        Node* n = node(h);
        if (!n || !n->item)
            return;
        QTreeWidgetItem* it = n->item;
        std::string text = fromQt(it->text(0));
        m_bBusy = true;
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        it->setText(0, toQt(n->text));
        m_bBusy = false;
        NMTVDISPINFO di{};
        di.item.hItem = h;
        di.item.mask = TVIF_TEXT | TVIF_PARAM;
        di.item.pszText = bCancel ? nullptr : text.data();
        di.item.lParam = n->lParam;
        bool bAccept = notifyParent(p, TVN_ENDLABELEDIT, &di.hdr) != 0;
        if (!bCancel && bAccept && (n = node(h)) && n->item) {
            n->text = text;
            m_bBusy = true;
            n->item->setText(0, toQt(n->text));
            m_bBusy = false;
        }
    }

    QPointer<QTreeWidget> m_view;
    std::map<uintptr_t, Node> m_nodes;
    uintptr_t m_nNextId = 0x100;
    HTREEITEM m_hEditing = nullptr;
    QTreeWidgetItem* m_lastCurrent = nullptr;
    bool m_bBusy = false;
    bool m_bCheckBoxes = false;
    // The tree keeps the handle only; its owner keeps the image list.
    HIMAGELIST m_himlState = nullptr;
    HIMAGELIST m_himlNormal = nullptr;
    QHash<qint64, QIcon> m_icons;
};

// The application's style, but for the selection, which leaves the item's
// indent and pictures alone. A style sheet could say the same; a tree with a
// sheet of its own is polished over again at every move to another parent,
// and a dialog's control moves three times while its template is laid out.
class KvTreeStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget, QStyleHintReturn* pReturn) const override
    {
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 0;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

// One for every tree, made of the style the application draws with: a proxy
// without a base would make the desktop's, which an override may differ from.
QStyle* treeStyle()
{
    static QPointer<QStyle> pStyle;
    if (!pStyle) {
        pStyle = new KvTreeStyle(QStyleFactory::create(QApplication::style()->name()));
        pStyle->setParent(qApp);
    }
    return pStyle;
}

QWidget* makeTreeView(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    auto* v = new KvTreeWidget;
    v->setHeaderHidden(true);
    v->setColumnCount(1);
    v->setIndentation(nTreeDefaultIndent);
    v->setItemDelegate(new KvTreeItemLayout(v));
    // Only the label shows the selection, as on the desktop.
    v->setStyle(treeStyle());
    // A deep item keeps its whole text and the tree scrolls sideways to it,
    // as a tree view does; the toolkit would cut it to "...".
    v->setTextElideMode(Qt::ElideNone);
    v->header()->setStretchLastSection(false);
    v->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    v->setRootIsDecorated(p->dwStyle & TVS_LINESATROOT);
    v->setItemsExpandable(true);
    // A tree view hears the pointer move over it with no button held, as on
    // the desktop: a tree that tells about the item under the pointer needs it.
    v->viewport()->setMouseTracking(true);
    v->setEditTriggers((p->dwStyle & TVS_EDITLABELS) ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                                      : QAbstractItemView::NoEditTriggers);
    auto impl = [h]() -> TreeViewImpl* {
        WindowRec* q = rec(h);
        return q ? static_cast<TreeViewImpl*>(q->impl.get()) : nullptr;
    };
    QObject::connect(v, &QTreeWidget::currentItemChanged, v, [h, impl](QTreeWidgetItem* now, QTreeWidgetItem*) {
        TreeViewImpl* i = impl();
        if (i && !i->m_bBusy)
            i->selectItem(rec(h), now, TVC_BYMOUSE);
    });
    auto expandNote = [h, impl](QTreeWidgetItem* it, bool bExpand) {
        TreeViewImpl* i = impl();
        WindowRec* q = rec(h);
        if (!i || !q || i->m_bBusy)
            return;
        // The toolkit has already changed the item: a refusal puts it back.
        if (!i->askExpand(q, it, bExpand)) {
            i->m_bBusy = true;
            it->setExpanded(!bExpand);
            i->m_bBusy = false;
            return;
        }
        if (rec(h))
            i->noteExpanded(q, it, bExpand);
    };
    QObject::connect(v, &QTreeWidget::itemExpanded, v, [expandNote](QTreeWidgetItem* it) { expandNote(it, true); });
    QObject::connect(v, &QTreeWidget::itemCollapsed, v, [expandNote](QTreeWidgetItem* it) { expandNote(it, false); });
    QObject::connect(v, &QTreeWidget::itemClicked, v, [h](QTreeWidgetItem*, int) {
        if (WindowRec* q = rec(h))
            notifyParent(q, NM_CLICK);
    });
    QObject::connect(v, &QTreeWidget::itemDoubleClicked, v, [h](QTreeWidgetItem*, int) {
        if (WindowRec* q = rec(h))
            notifyParent(q, NM_DBLCLK);
    });
    // The editor closes itself on Return, Escape or a click elsewhere; the
    // owner hears of it once the editor is gone, since it may rebuild the tree.
    QObject::connect(v->itemDelegate(), &QAbstractItemDelegate::closeEditor, v,
                     [h, impl, v](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                         TreeViewImpl* i = impl();
                         if (!i || !i->m_hEditing)
                             return;
                         HTREEITEM hItem = i->m_hEditing;
                         bool bCancel = hint == QAbstractItemDelegate::RevertModelCache;
                         QTimer::singleShot(0, v, [h, impl, hItem, bCancel] {
                             TreeViewImpl* j = impl();
                             WindowRec* q = rec(h);
                             if (j && q && j->m_hEditing == hItem)
                                 j->finishLabelEdit(q, bCancel);
                         });
                     });
    QObject::connect(v, &QTreeWidget::itemChanged, v, [h, impl](QTreeWidgetItem* it, int) {
        TreeViewImpl* i = impl();
        WindowRec* q = rec(h);
        if (!i || !q || i->m_bBusy || (i->m_hEditing && i->handleOf(it) == i->m_hEditing))
            return;
        auto* n = i->node(i->handleOf(it));
        if (!n)
            return;
        std::string text = fromQt(it->text(0));
        if (text != n->text) {
            NMTVDISPINFO di{};
            di.item.hItem = i->handleOf(it);
            di.item.mask = TVIF_TEXT;
            di.item.pszText = text.data();
            di.item.lParam = n->lParam;
            bool bAccept = notifyParent(q, TVN_ENDLABELEDIT, &di.hdr) != 0;
            if (rec(h) && (n = i->node(i->handleOf(it)))) {
                if (bAccept)
                    n->text = text;
                i->m_bBusy = true;
                it->setText(0, toQt(n->text));
                i->m_bBusy = false;
            }
        }
    });
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(v, &QWidget::customContextMenuRequested, v, [h, v](const QPoint& pt) {
        WindowRec* q = rec(h);
        if (!q)
            return;
        if (notifyParent(q, NM_RCLICK))
            return;
        QPoint g = v->viewport()->mapToGlobal(pt);
        if (rec(h))
            SendMessage(h, WM_CONTEXTMENU, (WPARAM)h, MAKELPARAM(wordOf((g.x())), wordOf((g.y()))));
    });
    return v;
}

ControlImpl* makeTreeViewImpl(WindowRec* p)
{
    auto* i = new TreeViewImpl(p);
    i->m_bCheckBoxes = p->dwStyle & TVS_CHECKBOXES;
    return i;
}

// ---- tab control ---------------------------------------------------------------------

class TabImpl : public ControlImpl
{
public:
    explicit TabImpl(WindowRec* p) : m_bar(qobject_cast<QTabBar*>(p->widget.data())) {}

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        int n = int(m_params.size());
        switch (msg) {
        case TCM_INSERTITEM: {
            auto* ti = (TCITEM*)lParam;
            if (!ti || !m_bar)
                return -1;
            int at = std::clamp(int(wParam), 0, n);
            m_bBusy = true;
            m_bar->insertTab(at, (ti->mask & TCIF_TEXT) && ti->pszText ? qtMnemonicText(ti->pszText) : QString());
            m_bBusy = false;
            m_params.insert(m_params.begin() + at, (ti->mask & TCIF_PARAM) ? ti->lParam : 0);
            m_texts.insert(m_texts.begin() + at, (ti->mask & TCIF_TEXT) && ti->pszText ? ti->pszText : "");
            if (m_nCur < 0) {
                m_nCur = 0;
            } else if (at <= m_nCur) {
                ++m_nCur;
            }
            m_bBusy = true;
            m_bar->setCurrentIndex(m_nCur);
            m_bBusy = false;
            return at;
        }
        case TCM_DELETEITEM: {
            int i = int(wParam);
            if (i < 0 || i >= n)
                return FALSE;
            m_params.erase(m_params.begin() + i);
            m_texts.erase(m_texts.begin() + i);
            m_bBusy = true;
            m_bar->removeTab(i);
            m_bBusy = false;
            if (m_nCur == i)
                m_nCur = -1;
            else if (m_nCur > i)
                --m_nCur;
            return TRUE;
        }
        case TCM_DELETEALLITEMS:
            m_params.clear();
            m_texts.clear();
            m_bBusy = true;
            while (m_bar && m_bar->count())
                m_bar->removeTab(0);
            m_bBusy = false;
            m_nCur = -1;
            return TRUE;
        case TCM_GETITEMCOUNT:
            return n;
        case TCM_GETCURSEL:
        case TCM_GETCURFOCUS:
            return m_nCur;
        case TCM_SETCURSEL:
        case TCM_SETCURFOCUS: {
            int i = int(wParam);
            if (i < 0 || i >= n)
                return -1;
            int old = m_nCur;
            m_nCur = i;
            m_bBusy = true;
            m_bar->setCurrentIndex(i);
            m_bBusy = false;
            return old;
        }
        case TCM_GETITEM:
        case TCM_SETITEM: {
            auto* ti = (TCITEM*)lParam;
            int i = int(wParam);
            if (!ti || i < 0 || i >= n)
                return FALSE;
            if (msg == TCM_GETITEM) {
                if (ti->mask & TCIF_TEXT)
                    textOut(m_texts[i], ti->pszText, ti->cchTextMax);
                if (ti->mask & TCIF_PARAM)
                    ti->lParam = m_params[i];
                return TRUE;
            }
            if (ti->mask & TCIF_TEXT) {
                m_texts[i] = ti->pszText ? ti->pszText : "";
                m_bar->setTabText(i, qtMnemonicText(m_texts[i].c_str()));
            }
            if (ti->mask & TCIF_PARAM)
                m_params[i] = ti->lParam;
            return TRUE;
        }
        case TCM_GETITEMRECT: {
            auto* r = (RECT*)lParam;
            if (!r || int(wParam) < 0 || int(wParam) >= n)
                return FALSE;
            QRect q = m_bar->tabRect(int(wParam));
            *r = {q.left(), q.top(), q.right() + 1, q.bottom() + 1};
            return TRUE;
        }
        case TCM_ADJUSTRECT: {
            auto* r = (RECT*)lParam;
            if (!r)
                return 0;
            int th = barHeight(p);
            // TRUE: display rectangle to window rectangle; FALSE: the other way.
            if (wParam) {
                r->top -= th;
                InflateRect(r, 2, 2);
            } else {
                r->top += th;
                InflateRect(r, -2, -2);
            }
            return 0;
        }
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        }
        bHandled = false;
        return 0;
    }

    int barHeight(WindowRec*) const { return m_bar ? m_bar->sizeHint().height() : 20; }

    QPointer<QTabBar> m_bar;
    std::vector<LPARAM> m_params;
    std::vector<std::string> m_texts;
    int m_nCur = -1;
    bool m_bBusy = false;
};

// The tab control is a tab bar along its top edge; the pages below it
// belong to the owner, as with the system's control.
class KvTabWidget : public QWidget
{
public:
    KvTabWidget()
    {
        m_bar = new QTabBar(this);
        m_bar->setDrawBase(true);
        m_bar->setExpanding(false);
        // The arrows that scroll a long row of tabs are no stops of the
        // dialog's Tab order: Tab goes on from the tabs to the page.
        for (QToolButton* pArrow : m_bar->findChildren<QToolButton*>())
            pArrow->setFocusPolicy(Qt::NoFocus);
    }
    QTabBar* m_bar;

protected:
    void resizeEvent(QResizeEvent*) override { m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height()); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QRect r = rect().adjusted(0, m_bar->sizeHint().height() - 1, -1, -1);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r);
    }
};

QWidget* makeTab(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    auto* w = new KvTabWidget;
    QTabBar* bar = w->m_bar;
    w->setProperty("kvTabBar", QVariant::fromValue<quintptr>((quintptr)bar));
    QObject::connect(bar, &QTabBar::currentChanged, bar, [h, bar](int now) {
        WindowRec* q = rec(h);
        auto* i = q ? static_cast<TabImpl*>(q->impl.get()) : nullptr;
        if (!i || i->m_bBusy || now == i->m_nCur)
            return;
        // The system asks with the old tab still current; a TRUE answer
        // keeps it.
        int old = i->m_nCur;
        i->m_bBusy = true;
        bar->setCurrentIndex(old);
        i->m_bBusy = false;
        if (notifyParent(q, TCN_SELCHANGING))
            return;
        if (!(q = rec(h)))
            return;
        i->m_nCur = now;
        i->m_bBusy = true;
        bar->setCurrentIndex(now);
        i->m_bBusy = false;
        notifyParent(q, TCN_SELCHANGE);
    });
    return w;
}

ControlImpl* makeTabImpl(WindowRec* p)
{
    auto* i = new TabImpl(p);
    i->m_bar = reinterpret_cast<QTabBar*>(p->widget->property("kvTabBar").value<quintptr>());
    return i;
}

// ---- up-down -----------------------------------------------------------------------

class UpDownImpl : public ControlImpl
{
public:
    explicit UpDownImpl(WindowRec*) {}

    int clampPos(int v) const
    {
        int lo = std::min(m_nMin, m_nMax), hi = std::max(m_nMin, m_nMax);
        return std::clamp(v, lo, hi);
    }

    // Reads the buddy's number, as the system does before it steps.
    void readBuddy(WindowRec* p, bool* pbError = nullptr)
    {
        if (!(p->dwStyle & UDS_SETBUDDYINT) || !rec(m_hBuddy))
            return;
        char buf[64] = {};
        GetWindowText(m_hBuddy, buf, sizeof(buf));
        std::string s;
        for (char* c = buf; *c; ++c)
            if (*c != ',' && *c != ' ')
                s.push_back(*c);
        char* end = nullptr;
        long v = strtol(s.c_str(), &end, m_nBase == 16 ? 16 : 10);
        bool bOk = !s.empty() && end && *end == 0;
        if (bOk)
            m_nPos = clampPos(int(v));
        if (pbError)
            *pbError = !bOk;
    }

    void writeBuddy(WindowRec* p)
    {
        if (!(p->dwStyle & UDS_SETBUDDYINT) || !rec(m_hBuddy))
            return;
        char buf[32];
        if (m_nBase == 16)
            snprintf(buf, sizeof(buf), "0x%04X", m_nPos);
        else if (!(p->dwStyle & UDS_NOTHOUSANDS) && std::abs(m_nPos) >= 1000) {
            std::string d = std::to_string(std::abs(m_nPos));
            std::string o;
            for (size_t i = 0; i < d.size(); ++i) {
                if (i && (d.size() - i) % 3 == 0)
                    o.push_back(',');
                o.push_back(d[i]);
            }
            snprintf(buf, sizeof(buf), "%s%s", m_nPos < 0 ? "-" : "", o.c_str());
        } else
            snprintf(buf, sizeof(buf), "%d", m_nPos);
        SetWindowText(m_hBuddy, buf);
    }

    // One step by the user: UDN_DELTAPOS may refuse it; then the position
    // changes and the parent gets a scroll message.
    void step(WindowRec* p, int nDir)
    {
        HWND h = toHandle(p);
        readBuddy(p);
        int delta = nDir * (m_nMax >= m_nMin ? 1 : -1);
        NMUPDOWN nm{};
        nm.iPos = m_nPos;
        nm.iDelta = delta;
        if (notifyParent(p, UDN_DELTAPOS, &nm.hdr))
            return;
        if (!rec(h))
            return;
        int lo = std::min(m_nMin, m_nMax), hi = std::max(m_nMin, m_nMax);
        int n = m_nPos + nm.iDelta;
        if (n > hi)
            n = (p->dwStyle & UDS_WRAP) ? lo : hi;
        else if (n < lo)
            n = (p->dwStyle & UDS_WRAP) ? hi : lo;
        m_nPos = n;
        writeBuddy(p);
        UINT msg = (p->dwStyle & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        if (rec(p->hParent))
            SendMessage(p->hParent, msg, MAKEWPARAM(SB_THUMBPOSITION, wordOf((m_nPos))), (LPARAM)h);
        if (rec(h) && rec(p->hParent))
            SendMessage(p->hParent, msg, MAKEWPARAM(SB_ENDSCROLL, wordOf((m_nPos))), (LPARAM)h);
    }

    // Aligned to its buddy, the spin takes the buddy's right (or left) end
    // and the buddy gets narrower by the spin's width.
    void placeBeside(WindowRec* p)
    {
        WindowRec* b = rec(m_hBuddy);
        if (!b || !b->widget || !p->widget || !(p->dwStyle & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
            return;
        QRect g = b->widget->geometry();
        int w = scaleByDpi(17, dpiOfWidget(p->widget));
        if (g.width() <= w)
            return;
        if (p->dwStyle & UDS_ALIGNRIGHT) {
            b->widget->setGeometry(g.left(), g.top(), g.width() - w, g.height());
            p->widget->setGeometry(g.right() + 1 - w, g.top(), w, g.height());
        } else {
            b->widget->setGeometry(g.left() + w, g.top(), g.width() - w, g.height());
            p->widget->setGeometry(g.left(), g.top(), w, g.height());
        }
        noteGeometry(m_hBuddy);
        noteGeometry(toHandle(p));
    }

    LRESULT proc(WindowRec* p, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        switch (msg) {
        case UDM_SETRANGE:
            m_nMax = SHORT(LOWORD(lParam));
            m_nMin = SHORT(HIWORD(lParam));
            m_nPos = clampPos(m_nPos);
            return 0;
        case UDM_SETRANGE32:
            m_nMin = int(wParam);
            m_nMax = int(lParam);
            m_nPos = clampPos(m_nPos);
            return 0;
        case UDM_GETRANGE:
            return MAKELRESULT(wordOf((m_nMax)), wordOf((m_nMin)));
        case UDM_GETRANGE32:
            if (wParam) *(int*)wParam = m_nMin;
            if (lParam) *(int*)lParam = m_nMax;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int old = m_nPos;
            m_nPos = clampPos(msg == UDM_SETPOS ? SHORT(LOWORD(lParam)) : int(lParam));
            writeBuddy(p);
            return old;
        }
        case UDM_GETPOS: {
            bool bErr = false;
            readBuddy(p, &bErr);
            return MAKELRESULT(wordOf((m_nPos)), bErr ? 1 : 0);
        }
        case UDM_GETPOS32: {
            bool bErr = false;
            readBuddy(p, &bErr);
            if (lParam)
                *(BOOL*)lParam = bErr;
            return m_nPos;
        }
        case UDM_SETBUDDY: {
            HWND old = m_hBuddy;
            m_hBuddy = (HWND)wParam;
            placeBeside(p);
            writeBuddy(p);
            return (LRESULT)old;
        }
        case UDM_GETBUDDY:
            return (LRESULT)m_hBuddy;
        case UDM_SETBASE: {
            int old = m_nBase;
            if (wParam == 10 || wParam == 16)
                m_nBase = int(wParam);
            else
                return 0;
            writeBuddy(p);
            return old;
        }
        case UDM_SETACCEL:
            return TRUE;
        }
        bHandled = false;
        return 0;
    }

    int m_nMin = 100, m_nMax = 0, m_nPos = 0, m_nBase = 10;
    HWND m_hBuddy = nullptr;
};

QWidget* makeUpDown(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    auto* w = new QWidget;
    auto* lay = (p->dwStyle & UDS_HORZ) ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto* up = new QToolButton;
    auto* down = new QToolButton;
    up->setArrowType((p->dwStyle & UDS_HORZ) ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType((p->dwStyle & UDS_HORZ) ? Qt::LeftArrow : Qt::DownArrow);
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setObjectName("kvUp");
    down->setObjectName("kvDown");
    for (auto* b : {up, down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setFocusPolicy(Qt::NoFocus);
    }
    if (p->dwStyle & UDS_HORZ) {
        lay->addWidget(down);
        lay->addWidget(up);
    } else {
        lay->addWidget(up);
        lay->addWidget(down);
    }
    auto stepBy = [h](int dir) {
        WindowRec* q = rec(h);
        if (q && q->impl)
            static_cast<UpDownImpl*>(q->impl.get())->step(q, dir);
    };
    QObject::connect(up, &QToolButton::clicked, w, [stepBy] { stepBy(+1); });
    QObject::connect(down, &QToolButton::clicked, w, [stepBy] { stepBy(-1); });
    return w;
}

ControlImpl* makeUpDownImpl(WindowRec* p)
{
    auto* i = new UpDownImpl(p);
    // An automatic buddy is the window created just before the spin.
    if ((p->dwStyle & UDS_AUTOBUDDY) && rec(p->hParent)) {
        const auto& kids = rec(p->hParent)->children;
        auto it = std::find(kids.begin(), kids.end(), toHandle(p));
        if (it != kids.begin() && it != kids.end())
            i->m_hBuddy = *(it - 1);
    }
    return i;
}

// ---- trackbar ------------------------------------------------------------------------

// A slider that leaves its thumb out while the window has TBS_NOTHUMB: the
// program shows so that a value is not set yet.
class TrackbarSlider : public QSlider
{
public:
    explicit TrackbarSlider(Qt::Orientation o) : QSlider(o) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        WindowRec* p = rec(handleOfWidget(this));
        if (!p || !(p->dwStyle & TBS_NOTHUMB)) {
            QSlider::paintEvent(e);
            return;
        }
        QPainter painter(this);
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls &= ~QStyle::SC_SliderHandle;
        opt.activeSubControls = QStyle::SC_None;
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
    }
};

class TrackbarImpl : public ControlImpl
{
public:
    explicit TrackbarImpl(WindowRec* p) : m_slider(qobject_cast<QSlider*>(p->widget.data())) {}

    void styleChanged(WindowRec*, DWORD dwOld) override
    {
        WindowRec* p = m_slider ? rec(handleOfWidget(m_slider)) : nullptr;
        if (p && ((p->dwStyle ^ dwOld) & TBS_NOTHUMB))
            m_slider->update();
    }

    LRESULT proc(WindowRec*, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        if (!m_slider) {
            bHandled = false;
            return 0;
        }
        m_bBusy = true;
        LRESULT r = 0;
        switch (msg) {
        case TBM_GETPOS: r = m_slider->value(); break;
        case TBM_SETPOS: m_slider->setValue(int(lParam)); break;
        case TBM_GETRANGEMIN: r = m_slider->minimum(); break;
        case TBM_GETRANGEMAX: r = m_slider->maximum(); break;
        case TBM_SETRANGE: m_slider->setRange(SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))); break;
        case TBM_SETRANGEMIN: m_slider->setMinimum(int(lParam)); break;
        case TBM_SETRANGEMAX: m_slider->setMaximum(int(lParam)); break;
        case TBM_SETTICFREQ: m_slider->setTickInterval(int(wParam)); break;
        case TBM_SETTIC: break;
        case TBM_CLEARTICS: m_slider->setTickInterval(0); break;
        case TBM_SETPAGESIZE: r = m_slider->pageStep(); m_slider->setPageStep(int(lParam)); break;
        case TBM_GETPAGESIZE: r = m_slider->pageStep(); break;
        case TBM_SETLINESIZE: r = m_slider->singleStep(); m_slider->setSingleStep(int(lParam)); break;
        case TBM_GETLINESIZE: r = m_slider->singleStep(); break;
        default: bHandled = false;
        }
        m_bBusy = false;
        return r;
    }

    QPointer<QSlider> m_slider;
    bool m_bBusy = false;
};

QWidget* makeTrackbar(WindowRec* p, const CREATESTRUCT&)
{
    HWND h = toHandle(p);
    auto* s = new TrackbarSlider((p->dwStyle & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
    s->setRange(0, 100);
    s->setPageStep(20);
    s->setTickPosition((p->dwStyle & TBS_NOTICKS) ? QSlider::NoTicks
                       : (p->dwStyle & TBS_BOTH) ? QSlider::TicksBothSides
                       : (p->dwStyle & TBS_TOP) ? QSlider::TicksAbove : QSlider::TicksBelow);
    s->setTickInterval((p->dwStyle & TBS_AUTOTICKS) ? 1 : 0);
    auto send = [h](int code) {
        WindowRec* q = rec(h);
        auto* i = q ? static_cast<TrackbarImpl*>(q->impl.get()) : nullptr;
        if (!i || i->m_bBusy || !rec(q->hParent))
            return;
        UINT msg = (q->dwStyle & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(q->hParent, msg, MAKEWPARAM(code, WORD(i->m_slider->sliderPosition())), (LPARAM)h);
    };
    QObject::connect(s, &QSlider::actionTriggered, s, [send, s](int a) {
        int code = -1;
        switch (a) {
        case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
        }
        if (code < 0)
            return;
        // The position moves after this signal; the parent reads the new one.
        QTimer::singleShot(0, s, [send, code] {
            send(code);
            send(TB_ENDTRACK);
        });
    });
    QObject::connect(s, &QSlider::sliderMoved, s, [send](int) { send(TB_THUMBTRACK); });
    QObject::connect(s, &QSlider::sliderReleased, s, [send] {
        send(TB_THUMBPOSITION);
        send(TB_ENDTRACK);
    });
    return s;
}

// ---- progress bar ----------------------------------------------------------------------

class ProgressImpl : public ControlImpl
{
public:
    explicit ProgressImpl(WindowRec* p) : m_bar(qobject_cast<QProgressBar*>(p->widget.data())) {}

    LRESULT proc(WindowRec*, UINT msg, WPARAM wParam, LPARAM lParam, bool& bHandled) override
    {
        bHandled = true;
        if (!m_bar) {
            bHandled = false;
            return 0;
        }
        int old = m_nPos;
        switch (msg) {
        case PBM_SETRANGE: {
            LRESULT r = MAKELRESULT(m_nLow, m_nHigh);
            m_nLow = LOWORD(lParam);
            m_nHigh = HIWORD(lParam);
            apply();
            return r;
        }
        case PBM_SETRANGE32: {
            LRESULT r = MAKELRESULT(m_nLow, m_nHigh);
            m_nLow = int(wParam);
            m_nHigh = int(lParam);
            apply();
            return r;
        }
        case PBM_GETRANGE: {
            if (lParam) {
                auto* r = (PBRANGE*)lParam;
                r->iLow = m_nLow;
                r->iHigh = m_nHigh;
            }
            return wParam ? m_nLow : m_nHigh;
        }
        case PBM_SETPOS:
            m_nPos = int(wParam);
            apply();
            return old;
        case PBM_DELTAPOS:
            m_nPos += int(wParam);
            apply();
            return old;
        case PBM_SETSTEP: {
            int s = m_nStep;
            m_nStep = int(wParam);
            return s;
        }
        case PBM_STEPIT:
            m_nPos += m_nStep;
            // Stepping past the end starts again from the beginning.
            if (m_nPos > m_nHigh)
                m_nPos = m_nLow + (m_nPos - m_nHigh);
            apply();
            return old;
        case PBM_GETPOS:
            return m_nPos;
        case PBM_SETMARQUEE:
            m_bar->setRange(0, wParam ? 0 : m_nHigh);
            return TRUE;
        }
        bHandled = false;
        return 0;
    }

    void apply()
    {
        m_nPos = std::clamp(m_nPos, std::min(m_nLow, m_nHigh), std::max(m_nLow, m_nHigh));
        m_bar->setRange(m_nLow, m_nHigh);
        m_bar->setValue(m_nPos);
    }

    QPointer<QProgressBar> m_bar;
    int m_nLow = 0, m_nHigh = 100, m_nPos = 0, m_nStep = 10;
};

QWidget* makeProgress(WindowRec* p, const CREATESTRUCT&)
{
    auto* b = new QProgressBar;
    b->setOrientation((p->dwStyle & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    b->setTextVisible(false);
    b->setRange(0, 100);
    b->setValue(0);
    return b;
}

template <class Impl>
ControlImpl* implOf(WindowRec* p)
{
    return new Impl(p);
}

} // namespace

void registerCommonControls()
{
    auto add = registerControlClass;
    add(WC_LISTVIEW, makeListView, makeListViewImpl);
    add(WC_TREEVIEW, makeTreeView, makeTreeViewImpl);
    add(WC_TABCONTROL, makeTab, makeTabImpl);
    add(UPDOWN_CLASS, makeUpDown, makeUpDownImpl);
    add(TRACKBAR_CLASS, makeTrackbar, implOf<TrackbarImpl>);
    add(PROGRESS_CLASS, makeProgress, implOf<ProgressImpl>);
}

} // namespace kvui

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*)
{
    kvui::ensureDefaultClasses();
    return TRUE;
}

void InitCommonControls() { kvui::ensureDefaultClasses(); }
