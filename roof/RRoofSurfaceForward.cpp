// A roof surface never moves its own points: edits go to the limit lines it
// rests on and the plane rebuilds it. Also its properties pane exchange, its
// point selection, layer and command tests.
#include "roof/RRoofSurface.h"

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/RObAr.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "platform/winrt/Json.h"
#include "roof/RPlaneLimitLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurfaceLine.h"
#include "trussdata/RDimensions.h"
#include "views/KapView.h"
#include "views/RMoveArrow.h"

#include <cmath>
#include <utility>

namespace kvsurfforward
{
constexpr UINT nCmdDelete = 32773;
constexpr UINT nCmdCalculateOverhang = 33047;
constexpr UINT nCmdOverhangDialog = 33160;
constexpr int nShowNoPointSelection = 12;
constexpr int nRealOverhang = 34;
constexpr int nRealWallHeight = 35;
constexpr int nStageRoof = 4;
constexpr int nStageSurfaces = 16;
constexpr double dChangeTol = 0.1;

// Returns false and leaves d untouched when the key is missing or holds something other than a
// number, so a caller may hand in a partial set of properties.
bool bGetNumber(JsonObject* p, const wchar_t* pszKey, double& d)
{
    if (!p->HasKey(pszKey))
        return false;
    const JsonValue v = p->GetNamedValue(pszKey);
    if (v.ValueType() != JsonValueType::Number)
        return false;
    d = v.GetNumber();
    return true;
}

// Same contract as bGetNumber. A number 0 or 1 is not taken for a Boolean and counts as absent.
bool bGetBool(JsonObject* p, const wchar_t* pszKey, bool& b)
{
    if (!p->HasKey(pszKey))
        return false;
    const JsonValue v = p->GetNamedValue(pszKey);
    if (v.ValueType() != JsonValueType::Boolean)
        return false;
    b = v.GetBoolean();
    return true;
}
} // namespace kvsurfforward

namespace kvsurfforward
{
// The cast is unchecked, so the array must hold limit lines and nothing else; vGetEditedLines
// fills it that way.
template <class F> void vForEach(const CObArray& aLines, F fn)
{
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
        fn(static_cast<CRPlaneLimitLine*>(aLines.GetAt(i)));
}
} // namespace kvsurfforward

// Collects the limit lines that an edit of this surface has to reach. With a plane that is not cut
// automatically, each surface line hands over its limit line, and a line without one is passed
// over.
void CRRoofSurface::vGetEditedLines(CObArray& aLines)
{
    // An automatic plane is steered through the base line alone; the
    // cutting finds the rest of the outline again.
    if (bIsAutoCut())
    {
        // Without a base line the list stays empty, and a forwarded edit then does nothing.
        if (m_pBase1Line != nullptr)
            aLines.Add(m_pBase1Line);
        return;
    }
    for (int i = 0; i < nGetLineCount(); ++i)
        if (CRPlaneLimitLine* pLine = pGetLine(i)->m_pLimitLine)
            aLines.Add(pLine);
}

// The lines are gathered afresh for each call, so begin, move and end reach the same limit lines
// only while the surface's lines and their links stay as they are in between. The call is pasted
// into the loop body, so its arguments are evaluated once per line.
#define KV_FORWARD_EDIT(call)                                                                                      \
    CObArray aLines;                                                                                               \
    vGetEditedLines(aLines);                                                                                       \
    kvsurfforward::vForEach(aLines, [&](CRPlaneLimitLine* p) { p->call; })

void CRRoofSurface::vBeginChange() { KV_FORWARD_EDIT(vBeginChange()); }
void CRRoofSurface::vEndChange() { KV_FORWARD_EDIT(vEndChange()); }
void CRRoofSurface::vMove(double dx, double dy) { KV_FORWARD_EDIT(vMove(dx, dy)); }
void CRRoofSurface::vMovePolar(double dAngle, double dDist) { KV_FORWARD_EDIT(vMovePolar(dAngle, dDist)); }
void CRRoofSurface::vBeginMove() { KV_FORWARD_EDIT(vBeginMove()); }
void CRRoofSurface::vEndMove() { KV_FORWARD_EDIT(vEndMove()); }
void CRRoofSurface::vRotate(const CGPoint& ptCentre, double dAngle) { KV_FORWARD_EDIT(vRotate(ptCentre, dAngle)); }

#undef KV_FORWARD_EDIT

void CRRoofSurface::vMirror(const CGPoint& ptAxis, double dAxisAngle)
{
    // Brings base points and surface lines in step with the limit lines before anything is
    // reflected.
    vUpdate();
    // Heights and flags change places together, so each flag still speaks for the height it
    // belonged to: 2500 and 3000 become 3000 and 2500.
    std::swap(m_dHeightBase1, m_dHeightBase2);
    std::swap(m_bGetHeightP1, m_bGetHeightP2);
    for (int i = 0; i < nGetLineCount(); ++i)
        pGetLine(i)->vMirror(ptAxis, dAxisAngle);
}

// A surface is not copied by itself. The parent plane does the copying and gets both lists, and
// its result is passed on; without a parent the result is null.
CRObject* CRRoofSurface::pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew)
{
    return m_pMyParent != nullptr ? m_pMyParent->pDuplicateOnce(doc, aOld, aNew) : nullptr;
}

// Acts on the delete command alone, and only when every surface of the parent plane is selected.
// One unselected surface is enough to leave the selection as it was.
void CRRoofSurface::vFilterSelection(UINT nCommandId, CRSelAr& selection)
{
    if (nCommandId != kvsurfforward::nCmdDelete || m_pMyParent == nullptr)
        return;
    for (int i = 0; i < m_pMyParent->nGetSurfaceCount(); ++i)
        if (!bContains(selection, m_pMyParent->pGetSurface(i)))
            return;
    // Deleting every surface deletes the plane; its limit lines go with it.
    CObArray aLines;
    m_pMyParent->vAppendLines(aLines);
    // Runs from the end, because RemoveAt shifts the entries behind the removed one and a forward
    // walk would skip the next.
    for (INT_PTR i = selection.GetSize() - 1; i >= 0; --i)
        if (bContains(aLines, selection.GetAt(i)))
            selection.RemoveAt(i);
}

// Selects ends of the limit lines, not of the surface's own lines, since the limit lines are what
// an edit moves. Index 0 stands for m_Pnt1 and 1 for m_Pnt2, and each end is tested on its own, so
// a line half inside the rectangle gives one point.
void CRRoofSurface::vSelectPntsInRect(const CGRect& rc)
{
    CKapDoc* pDoc = pGetActiveDoc();
    CKapView* pView = pGetActiveKapView();
    // A missing view does not stop the selection; a view does so only when its flag is set.
    if (pDoc == nullptr || (pView != nullptr && pView->showMode.nGetFlag(kvsurfforward::nShowNoPointSelection) != 0))
        return;
    for (int i = 0; i < nGetLineCount(); ++i)
    {
        CRPlaneLimitLine* pLine = pGetLine(i)->m_pLimitLine;
        if (pLine == nullptr)
            continue;
        if (rc.bIsInside(pLine->m_Pnt1))
            vAddSelPnt(*pDoc->pGetSelPntAr(), pLine, 0);
        if (rc.bIsInside(pLine->m_Pnt2))
            vAddSelPnt(*pDoc->pGetSelPntAr(), pLine, 1);
    }
}

int CRRoofSurface::nGetLayer() { return m_pMyParent != nullptr ? m_pMyParent->nGetLayer() : CRObject::nGetLayer(); }

// With a parent the layer is kept there, so setting it through one surface changes what its sister
// surfaces report too. The surface's own layer counts only while it has no parent.
void CRRoofSurface::vSetLayer(int nLayer)
{
    if (m_pMyParent != nullptr)
        m_pMyParent->vSetLayer(nLayer);
    else
        CRObject::vSetLayer(nLayer);
}

// Any command but the two overhang ones is answered false here. Those two depend on the base lines
// of the surface passing bBaseChainParallel.
bool CRRoofSurface::bCommandEnabled(UINT nCommandId)
{
    if (nCommandId != kvsurfforward::nCmdCalculateOverhang && nCommandId != kvsurfforward::nCmdOverhangDialog)
        return false;
    CObArray aLines;
    vGetBaseLines(aLines);
    return bBaseChainParallel(aLines);
}

CGMoveObject* CRRoofSurface::pNewMoveObject(const CGPoint& ptGrab) { return new CRMoveArrow(this, ptGrab); }

// Fills the pane for the surfaces in the selection and passes over other objects; without a
// document or a surface the result is null. A surface property on which the surfaces disagree is
// left out, and vSetProperties in turn leaves alone whatever key is absent.
JsonObject* CRRoofSurface::GetProperties(CRSelAr* pSelection)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pSelection == nullptr || pSelection->GetSize() == 0 || pDoc == nullptr)
        return nullptr;
    CObArray aSurfaces;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(pSelection->GetAt(i)))
            aSurfaces.Add(pSurface);
    if (aSurfaces.GetSize() == 0)
        return nullptr;
    JsonObject* pProperties = CRObject::GetProperties(pSelection);
    // The base class may give no object, so one is made here for the values that follow.
    if (pProperties == nullptr)
        pProperties = new JsonObject;
    const auto* s = static_cast<const CRRoofSurface*>(aSurfaces.GetAt(0));
    if (bAllSurfacesAgree(12, aSurfaces))
        pProperties->SetNamedValue(L"$VAR_SURF_ANGLE", JsonValue::CreateNumberValue(s->m_dPlaneAngle));
    if (bAllSurfacesAgree(13, aSurfaces))
        pProperties->SetNamedValue(L"$VAR_SURF_HEIGHT_B1", JsonValue::CreateNumberValue(s->dGetBaseHeight(0)));
    if (bAllSurfacesAgree(4, aSurfaces))
        pProperties->SetNamedValue(L"$VAR_CLIPCONN", JsonValue::CreateBooleanValue(m_bClipConn != 0));
    if (bAllSurfacesAgree(3, aSurfaces))
        pProperties->SetNamedValue(L"$VAR_CLIPWALL", JsonValue::CreateBooleanValue(m_bClipWall != 0));
    if (bAllSurfacesAgree(6, aSurfaces))
        pProperties->SetNamedValue(L"$VAR_CLIP_HIGHER", JsonValue::CreateBooleanValue(m_bClipHigher != 0));
    // Overhang and wall height belong to the document, not to a surface, so they need no test for
    // agreement.
    pProperties->SetNamedValue(L"$COM_ROOF_OVERHANG",
                               JsonValue::CreateNumberValue(pDoc->dGetCommonReal(kvsurfforward::nRealOverhang)));
    pProperties->SetNamedValue(L"$COM_ROOF_WALLHEIGHT",
                               JsonValue::CreateNumberValue(pDoc->dGetCommonReal(kvsurfforward::nRealWallHeight)));
    if (CRDimensions* pDims = pDoc->pGetDimensions())
        pProperties->SetNamedValue(L"$VAR_SURF_IVG", JsonValue::CreateNumberValue(pDims->nGetDim(0)));
    // One automatic ceiling among the selected surfaces is enough to make this true.
    bool bAutoCeiling = false;
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        bAutoCeiling = bAutoCeiling || static_cast<const CRRoofSurface*>(aSurfaces.GetAt(i))->m_nSurfaceKind == KIND_AUTO_CEILING;
    pProperties->SetNamedValue(L"$COM_ROOF_SURF_INNER_AUTO", JsonValue::CreateBooleanValue(bAutoCeiling));
    return pProperties;
}

void CRRoofSurface::vSetProperties(JsonObject* pProperties)
{
    using namespace kvsurfforward;
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pProperties == nullptr)
        return;
    bool bChanged = false;
    double d = 0.0;
    if (bGetNumber(pProperties, L"$VAR_SURF_ANGLE", d))
    {
        // The comparison reads the old angle and so has to come before vSetAngle.
        bChanged = bChanged || std::fabs(d - m_dPlaneAngle) > dChangeTol;
        vSetAngle(d);
    }
    if (bGetNumber(pProperties, L"$VAR_SURF_HEIGHT_B1", d))
    {
        // One typed height levels the base. With ends at 2500 and 2800, typing 2500 is still a
        // change, because the second end differs by 300.
        bChanged = bChanged || std::fabs(d - m_dHeightBase1) > dChangeTol || std::fabs(d - m_dHeightBase2) > dChangeTol;
        m_dHeightBase1 = m_dHeightBase2 = d;
    }
    if (bGetNumber(pProperties, L"$VAR_ROOF_ADJUST", d))
    {
        // This is a step, not a height: it shifts both ends alike and keeps the slope of the base.
        // It is added after the absolute height, so 2500 there and 100 here give 2600.
        bChanged = true;
        m_dHeightBase1 += d;
        m_dHeightBase2 += d;
    }
    bool b = false;
    if (bGetBool(pProperties, L"$VAR_CLIPCONN", b))
    {
        bChanged = bChanged || b != (m_bClipConn != 0);
        m_bClipConn = b ? 1 : 0;
    }
    if (bGetBool(pProperties, L"$VAR_CLIPWALL", b))
    {
        bChanged = bChanged || b != (m_bClipWall != 0);
        m_bClipWall = b ? 1 : 0;
    }
    if (bGetBool(pProperties, L"$VAR_CLIP_HIGHER", b))
    {
        bChanged = bChanged || b != (m_bClipHigher != 0);
        m_bClipHigher = b ? 1 : 0;
    }
    // The value is shared by the whole document. Once one surface has written it, a further
    // surface given the same value finds no difference and asks for no update on its account.
    if (bGetNumber(pProperties, L"$COM_ROOF_OVERHANG", d) && std::fabs(d - pDoc->dGetCommonReal(nRealOverhang)) > dChangeTol)
    {
        bChanged = true;
        pDoc->vSetCommonReal(nRealOverhang, d);
    }
    if (bGetNumber(pProperties, L"$COM_ROOF_WALLHEIGHT", d) && std::fabs(d - pDoc->dGetCommonReal(nRealWallHeight)) > dChangeTol)
    {
        pDoc->vSetCommonReal(nRealWallHeight, d);
        bChanged = true;
    }
    // The model is updated once, after all values are in place, with both stages in one call.
    if (bChanged)
        pDoc->vUpdateModel(nStageRoof | nStageSurfaces);
}
