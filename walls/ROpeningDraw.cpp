// The plan symbol of an opening: its outline with a diagonal for the rafter
// level and the other diagonal for the ceiling level, so that an opening in
// both shows a cross.
#include "walls/ROpening.h"

#include "platform/afx/ui/AfxDC.h"
#include "view3d/RColorTable.h"
#include "views/RDrawContext.h"

namespace kvopeningdraw
{
constexpr int nModeNormal = 0;
constexpr int nModeSelected = 1;
constexpr int nModeErase = 3;
constexpr short nOpeningColour = 16;
constexpr short nOpeningType = 14;
constexpr double dSelectedDash = 200.0;
} // namespace kvopeningdraw

// The diagonals rely on the corner order of vMakeOutline: 0 is the insertion corner, 1 lies along
// the width, 2 is opposite and 3 lies along the height. Changing that order would swap or break
// the level marks.
void CROpening::vDrawOutline(CRDrawContext* pContext, int)
{
    const INT_PTR nCount = m_Outline.GetSize();
    if (nCount == 0)
        return;
    // The modulo joins the last corner back to the first, so the ring closes without a repeated
    // point.
    for (INT_PTR i = 0; i < nCount; ++i)
        pContext->vLine(m_Outline[i], m_Outline[(i + 1) % nCount]);
    if (nCount < 4)
        return;
    if (bInRafters())
        pContext->vLine(m_Outline[0], m_Outline[2]);
    if (bInCeiling())
        pContext->vLine(m_Outline[1], m_Outline[3]);
}

void CROpening::vDraw(CDC*, CRDrawContext* pContext, int nMode, int)
{
    using namespace kvopeningdraw;
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    CPen penNormal(PS_SOLID, 1, crGetShadedColor(nOpeningColour, false, -1));
    CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
    const bool bCollect = nMode == nModeNormal || nMode == nModeSelected;
    pContext->nSetType(nOpeningType);
    pContext->pSetObject(this, nMode);
    pContext->bSetCollectSnap(bCollect);
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);

    CPen* pOldPen = nullptr;
    if (nMode == nModeSelected)
    {
        // A solid white pass goes underneath, so the gaps of the dashes drawn next show white.
        // Snap collecting is off during it, so that only the second pass offers the edges for
        // snapping.
        pContext->bSetCollectSnap(false);
        pOldPen = pContext->pSelectPen(&penWhite);
        vDrawOutline(pContext, nMode);
        pContext->bSetCollectSnap(true);
        pContext->pSelectPen(&penNormal);
        pContext->iSetLineType(1, dSelectedDash, dSelectedDash, 0.0, false);
    }
    else if (nMode == nModeErase)
    {
        pOldPen = pContext->pSelectPen(&penWhite);
        pContext->iSetLineType(1, dSelectedDash, dSelectedDash, 0.0, false);
    }
    else
        pOldPen = pContext->pSelectPen(&penNormal);
    vDrawOutline(pContext, nMode);
    // The pens are locals of this function, so the previous pen has to be back in the context
    // before they are destroyed.
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    pContext->pSelectPen(pOldPen);
}
