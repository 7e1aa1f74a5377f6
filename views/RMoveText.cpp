/*
 * Drags a text or a rich text by writing its insertion point or anchor directly. vDraw passes the
 * start point plus the mouse offset through ptSnapToText, which may line it up with another text,
 * stores the result and draws the object inverted. As the place is always set from ptStart, the
 * base class's ptLastOffset plays no part, and vRestore simply assigns ptStart.
 */
#include "views/RMoveText.h"

#include <cmath>

#include "app/KapDoc.h"
#include "core/RPointBuffer.h"
#include "drawing/RPickMode.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "platform/win32/ui/WinUser.h"
#include "views/KapView.h"

namespace kvmovetext
{
// The draw types under which texts and rich texts register their lines.
constexpr WORD nTypeText = 15;
constexpr WORD nTypeRichText = 37;
constexpr double dDefaultSnap = 1000.0;
} // namespace kvmovetext

CRMoveText::CRMoveText(CRText* pText) : CRMoveSnapObject(pText)
{
    if (pText != nullptr)
        ptStart = pText->Pnt;
}

CGPoint CRMoveText::ptSnapped(const CGPoint& p) { return ptSnapToText(*this, p); }

CGPoint ptSnapToText(CRMoveSnapObject& move, const CGPoint& p)
{
    using namespace kvmovetext;
    // A reference, so that a text found or dropped here is remembered in the drag object for the
    // next picture.
    CRObject*& pSnapTo = move.pSnapTo;
    CRObject* const pObj = move.pObj;
    // GetKeyState gives a negative value while the key is down.
    if (GetKeyState(VK_CONTROL) < 0)
        return p;
    CKapView* pView = pGetActiveKapView();
    if (pSnapTo == nullptr && pView != nullptr)
    {
        CRPointBuffer& buffer = pView->pointBuffer;
        // The search is limited to the two text types, and the types are cleared again afterwards
        // so that the limit does not outlast it. The dragged text may find itself under the point
        // and must not snap to itself.
        buffer.vClearTypes();
        buffer.vAddType(nTypeText);
        buffer.vAddType(nTypeRichText);
        CRObject* pFound = nullptr;
        WORD nType = 0;
        if (buffer.nFindObjectAt(p, pFound, nType) && pFound != pObj)
            pSnapTo = pFound;
        buffer.vClearTypes();
    }
    if (pSnapTo == nullptr)
        return p;
    CGPoint t;
    pSnapTo->GetCentrePnt(t);
    double dSnap = dDefaultSnap;
    int rx = 0, ry = 0;
    CKapDoc* pDoc = pGetActiveDoc();
    // The snap distance is the diagonal of the pick range: 30 by 40 gives 50. Without a range the
    // default applies.
    if (pDoc != nullptr && pDoc->pGetPickMode()->bGetRange(rx, ry))
        dSnap = std::hypot((double)rx, (double)ry);
    // One candidate takes the other text's x, the other its y. With that text at (100, 200) and p
    // at (110, 260), a is (100, 260), 10 away, and b is (110, 200), 60 away, so a is used if 10 is
    // below dSnap. On a tie a wins; a distance equal to dSnap does not snap.
    const CGPoint a(t.x, p.y, p.z), b(p.x, t.y, p.z);
    const CGPoint& nearer = a.dDist(p) <= b.dDist(p) ? a : b;
    if (nearer.dDist(p) < dSnap)
        return nearer;
    // Too far: the next picture looks for a text again.
    pSnapTo = nullptr;
    return p;
}

void CRMoveText::vDraw(const CGPoint& vOffset)
{
    // The constructor accepts nothing but a CRText, which is what makes this cast valid; a null
    // pointer stays null.
    auto* pText = static_cast<CRText*>(pObj);
    if (pText == nullptr)
        return;
    pText->Pnt = ptSnapped(ptStart + vOffset);
    vDrawInvertedOnActiveView(pText);
}

void CRMoveText::vRestore()
{
    if (auto* pText = static_cast<CRText*>(pObj))
        pText->Pnt = ptStart;
}

MoveRichText::MoveRichText(RichText* pText) : CRMoveSnapObject(pText)
{
    if (pText != nullptr)
        ptStart = pText->m_ptAnchor;
}

void MoveRichText::vDraw(const CGPoint& vOffset)
{
    auto* pText = static_cast<RichText*>(pObj);
    if (pText == nullptr)
        return;
    pText->m_ptAnchor = ptSnapToText(*this, ptStart + vOffset);
    vDrawInvertedOnActiveView(pText);
}

void MoveRichText::vRestore()
{
    if (auto* pText = static_cast<RichText*>(pObj))
        pText->m_ptAnchor = ptStart;
}
