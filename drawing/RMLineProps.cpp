// The dimension line towards the properties pane, its dialog and the drag.
#include "drawing/RMLine.h"

#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "drawing/RMLineDlg.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/winrt/Json.h"
#include "views/RMoveMLine.h"

#include <cmath>

namespace kvmlineprops
{
// dValue changes only when the key exists and holds a number, so a caller can leave its member
// alone whenever this returns false.
bool bGetNumber(const JsonObject& properties, const wchar_t* pszKey, double& dValue)
{
    if (!properties.HasKey(pszKey))
        return false;
    const JsonValue value = properties.GetNamedValue(pszKey);
    if (value.ValueType() != JsonValueType::Number)
        return false;
    dValue = value.GetNumber();
    return true;
}

// Other kinds of object in the selection are passed over. The array only borrows the lines.
void vCollectLines(CRSelAr* pSelection, CObArray& aLines)
{
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (auto* pLine = dynamic_cast<CRMLine*>(pSelection->GetAt(i)))
            aLines.Add(pLine);
}
} // namespace kvmlineprops

// Adds the values of the selected dimension lines to those of the base class. A value goes in only
// if all lines share it, so a missing key means that they differ. Without a document or any
// dimension line the result is null.
JsonObject* CRMLine::GetProperties(CRSelAr* pSelection)
{
    using namespace kvmlineprops;
    if (pGetActiveDoc() == nullptr || pSelection == nullptr || pSelection->GetSize() == 0)
        return nullptr;
    CObArray aLines;
    vCollectLines(pSelection, aLines);
    if (aLines.GetSize() == 0)
        return nullptr;
    JsonObject* pProperties = CRObject::GetProperties(pSelection);
    if (pProperties == nullptr)
        pProperties = new JsonObject;
    // Each flag starts true and one line that does not qualify clears it, so an option is offered
    // only if it suits the whole selection.
    bool bAllOne = true, bAllThree = true, bAllDifferY = true, bAllDifferX = true;
    for (INT_PTR i = 0; i < aLines.GetSize(); ++i)
    {
        const auto* pLine = static_cast<const CRMLine*>(aLines.GetAt(i));
        bAllOne = bAllOne && pLine->m_MPointAr.GetSize() == 1;
        bAllThree = bAllThree && pLine->m_MPointAr.GetSize() == 3;
        bAllDifferY = bAllDifferY && pLine->bDiffersInY();
        bAllDifferX = bAllDifferX && pLine->bDiffersInX();
    }
    const auto* pFirst = static_cast<const CRMLine*>(aLines.GetAt(0));
    // The number passed to bAllMLinesSame picks what is compared: 3 the type, 4 the direction, 1
    // the text height and 2 the strut length.
    if (bAllMLinesSame(3, aLines))
        pProperties->SetNamedValue(L"$VAR_ML_TYPE", JsonValue::CreateNumberValue(pFirst->m_nType));
    // The two flags follow the point counts: exactly one point for the z axis, exactly three for
    // an angle, which is also what vDrawAngular demands.
    pProperties->SetNamedValue(L"$VAR_ML_ZAXISENABLED", JsonValue::CreateBooleanValue(bAllOne));
    pProperties->SetNamedValue(L"$VAR_ML_ANGULARENABLED", JsonValue::CreateBooleanValue(bAllThree));
    pProperties->SetNamedValue(L"$VAR_ML_VERTICALDIRENABLED", JsonValue::CreateBooleanValue(bAllDifferY));
    pProperties->SetNamedValue(L"$VAR_ML_HORIZONTALDIRENABLED", JsonValue::CreateBooleanValue(bAllDifferX));
    if (bAllMLinesSame(4, aLines))
        pProperties->SetNamedValue(L"$VAR_ML_DIRECTION", JsonValue::CreateNumberValue(pFirst->m_nDirection));
    if (bAllMLinesSame(1, aLines))
        pProperties->SetNamedValue(L"$VAR_ML_TEXTHEIGHT", JsonValue::CreateNumberValue(pFirst->m_dTextHeight));
    if (bAllMLinesSame(2, aLines))
        pProperties->SetNamedValue(L"$VAR_ML_STRUTLENGTH", JsonValue::CreateNumberValue(pFirst->m_dStrutLength));
    return pProperties;
}

// Every key is optional. One that is missing or of the wrong type leaves its member as it was, so
// a partial set changes only what it names.
void CRMLine::vSetProperties(JsonObject* pProperties)
{
    using namespace kvmlineprops;
    if (pGetActiveDoc() == nullptr || pProperties == nullptr)
        return;
    double d = 0.0;
    if (bGetNumber(*pProperties, L"$VAR_ML_TYPE", d))
        m_nType = (short)std::trunc(d);
    if (bGetNumber(*pProperties, L"$VAR_DIRECTION", d))
        m_nDirection = (short)std::trunc(d);
    if (pProperties->HasKey(L"$VAR_AUTOPARALLEL"))
    {
        const JsonValue value = pProperties->GetNamedValue(L"$VAR_AUTOPARALLEL");
        if (value.ValueType() == JsonValueType::Boolean)
            m_bAutoParallel = value.GetBoolean() ? 1 : 0;
    }
    if (bGetNumber(*pProperties, L"$VAR_ML_TEXTHEIGHT", d))
        m_dTextHeight = d;
    if (bGetNumber(*pProperties, L"$VAR_ML_STRUTLENGTH", d))
        m_dStrutLength = d;
}

// Edits the dimension lines of the selection, or this line alone when the selection is null or
// empty. Returns 1 after OK and 0 otherwise.
int CRMLine::bEditProperties(CRSelAr* pSelection)
{
    CRMLineDlg dlg(AfxGetMainWnd(), false);
    if (pSelection != nullptr && pSelection->GetSize() > 0)
    {
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (auto* pLine = dynamic_cast<CRMLine*>(pSelection->GetAt(i)))
                dlg.m_aLines.Add(pLine);
    }
    else
        dlg.m_aLines.Add(this);
    // The dialog lets go of its list when it closes.
    CObArray aEdited;
    aEdited.Append(dlg.m_aLines);
    if (dlg.DoModal() != IDOK)
        return 0;
    for (INT_PTR i = 0; i < aEdited.GetSize(); ++i)
    {
        auto* pLine = static_cast<CRMLine*>(aEdited.GetAt(i));
        // A parallel line needs something to be parallel to, so one left without either reference
        // point looks for its own after OK. Angular marks are left out, as they take their
        // directions from their three points.
        if (pLine->m_nDirection == MLINE_PARALLEL && pLine->m_nType != MLINE_ANGULAR
            && pLine->m_pAlignPoint1 == nullptr && pLine->m_pAlignPoint2 == nullptr)
            pLine->vAutoAlignPoints();
    }
    return 1;
}

CGMoveObject* CRMLine::pNewMoveObject(const CGPoint& ptGrab) { return new CRMoveMLine(this, ptGrab); }
