/*
 * Holds what drawn objects such as circles share: list membership in the document, line type and
 * colour exchange through JSON and script, and the pen handling of a drawing pass. A
 * CRDrawingObjectPass fixes colour and pen width in its constructor and prepares the context. The
 * begin and end steps then switch pen, line type and snap collecting around the object's own
 * drawing, and the destructor puts the earlier pen back.
 */
#include "core/RDrawingObject.h"

#include "app/KapDoc.h"
#include "drawing/RUserLineType.h"
#include "platform/winrt/Json.h"
#include "core/RObject.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/ui/AfxDC.h"
#include "printing/RPrintColor.h"
#include "runtime/DrawHelpers.h"
#include "script/RScriptOut.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

namespace
{
constexpr int nDrawingObjectListKind = 2;
constexpr int nModeDragged = 3;
constexpr int nModePrintFirst = 100;
constexpr short nPrintDefaultColor = 29;
}

void vAddDrawingObject(CRObject* pObject, CKapDoc* pDoc)
{
    if (pDoc != nullptr)
        pDoc->vAddObject(pObject, nDrawingObjectListKind);
}

void vRemoveDrawingObject(CRObject* pObject, CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->vRemoveFromDrawingList(pObject);
    pDoc->vRemoveDrawingObject(pObject);
}

void vInsertDrawingObject(CRObject* pObject, CObList& list) { list.AddTail(pObject); }

// Appends one entry per line type: its number, its kind and three lengths. The number is the
// position plus one, and empty positions are skipped without renumbering, so with the second of
// three missing the entries carry 1 and 3.
void vAddLineTypeArray(JsonObject& properties, CKapDoc* pDoc)
{
    JsonArray aTypes;
    const CRLineTypeAr* pTypes = pDoc->pGetLineTypeAr();
    for (int i = 0; i < (int)pTypes->GetSize(); ++i)
    {
        const CRUserLineType* pType = pTypes->pGetType(i);
        if (pType == nullptr)
            continue;
        JsonArray aEntry;
        for (double d : {double(i + 1), double(pType->m_nKind), double((UINT)pType->m_nL1), double((UINT)pType->m_nL2),
                         double((UINT)pType->m_nL3)})
            aEntry.Append(JsonValue::CreateNumberValue(d));
        aTypes.Append(JsonValue::CreateArrayValue(aEntry));
    }
    properties.SetNamedValue(L"$VAR_LINE_LINETYPE_ARRAY", JsonValue::CreateArrayValue(aTypes));
}

// Without an active document the three dash lengths are written as 0.00.
void vWriteLineTypeScript(CRScriptOut& out, short nLineType, short nThickness)
{
    double d1 = 0.0, d2 = 0.0, d3 = 0.0;
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->GetLineTypeDashes(nLineType, d1, d2, d3);
    out.vWriteLine("LineType %i, %i, %.2f, %.2f, %.2f", (int)nLineType, nLineWidthToScript(nThickness), d1, d2, d3);
}

void vAddColorArray(JsonObject& properties, COLORREF cr)
{
    JsonArray aColor;
    for (int n : {(int)GetRValue(cr), (int)GetGValue(cr), (int)GetBValue(cr)})
        aColor.Append(JsonValue::CreateNumberValue(n));
    properties.SetNamedValue(L"$VAR_PC_COLOR", JsonValue::CreateArrayValue(aColor));
}

// Leaves cr untouched unless the property is an array of exactly three numbers, so a caller can
// keep its present colour on false.
bool bGetColorArray(JsonObject& properties, COLORREF& cr)
{
    if (!properties.HasKey(L"$VAR_PC_COLOR"))
        return false;
    const JsonValue value = properties.GetNamedValue(L"$VAR_PC_COLOR");
    if (value.ValueType() != JsonValueType::Array)
        return false;
    const JsonArray a = value.GetArray();
    if (a.Size() != 3)
        return false;
    for (unsigned i = 0; i < 3; ++i)
        if (a.GetAt(i).ValueType() != JsonValueType::Number)
            return false;
    // Fractions are cut off and the low byte is kept. Red goes into the lowest byte as in a
    // COLORREF: 255, 128, 0 gives 255 + 256 * 128 = 33023.
    auto byte = [&](unsigned i) { return (COLORREF)((int)a.GetAt(i).GetNumber() & 0xFF); };
    cr = byte(0) + 256 * byte(1) + 65536 * byte(2);
    return true;
}

CRDrawingObjectPass::CRDrawingObjectPass(CRDrawContext* pContext, CRObject* pObject, const CRPrintColor& color,
                                         short nThickness, short nLineType, int nMode, short nDefaultColor,
                                         short nDrawType, bool bWhiteWhenDragged)
    : m_pContext(pContext), m_nMode(nMode), m_nLineType(nLineType),
      m_nPenWidth(iGetLineWidth(nThickness, (short)nMode))
{
    // The first matching case wins: white for a dragged object that asks for it, black while the
    // context's print test flag is off, otherwise the object's own colour. The default passed
    // along depends on the mode, so a circle hands over 17 below mode 100 and 29 from there on.
    if (bWhiteWhenDragged && nMode == nModeDragged)
        m_crColor = RGB(255, 255, 255);
    else if (!pContext->bPrintTestFlag())
        m_crColor = RGB(0, 0, 0);
    else
        m_crColor = color.crGetEffective(nMode >= nModePrintFirst ? nPrintDefaultColor : nDefaultColor);
    m_pContext->bSetCollectSnap(true);
    m_pContext->nSetType(nDrawType);
    m_pContext->pSetObject(pObject, nMode);
}

CRDrawingObjectPass::~CRDrawingObjectPass()
{
    // The pen is null when no begin step selected one, and then there is nothing to restore.
    if (m_pOldPen != nullptr)
        m_pContext->pSelectPen(m_pOldPen);
}

void CRDrawingObjectPass::vBeginSelectedUnderlay()
{
    // Snap collecting is off during the underlay, so the second drawing of the same geometry does
    // not collect its points twice.
    m_pContext->bSetCollectSnap(false);
    m_pOldPen = m_pContext->pSelectSolidPen(m_nPenWidth, RGB(255, 255, 255));
    m_pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
}

void CRDrawingObjectPass::vEndSelectedUnderlay()
{
    m_pContext->bSetCollectSnap(true);
    m_pContext->iSetLineType(1, 100.0, 100.0, 0.0, false);
    // The pen returned here is the white one of the underlay and is dropped; m_pOldPen still holds
    // the pen from before the pass, which the destructor needs.
    m_pContext->pSelectSolidPen(m_nPenWidth, m_crColor);
}

void CRDrawingObjectPass::vBeginNormal()
{
    m_pContext->vUseLineType(m_nLineType);
    m_pOldPen = m_pContext->pSelectSolidPen(m_nPenWidth, m_crColor);
    // A dragged object is still moving, so its points are not collected for snapping.
    if (m_nMode == nModeDragged)
        m_pContext->bSetCollectSnap(false);
}
