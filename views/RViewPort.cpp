/*
 * Implements a framed window on the plan with a title, a scale label and four border lines,
 * together with its options page and lock commands. The frame rectangle is the master: the border
 * lines are set from it or moved along with it, and the text anchors are worked out again at every
 * draw. The four lines must exist before the frame is set, drawn or serialized. Choices confirmed
 * in the options sheet are also written to the ini file, from which the next viewport built from a
 * frame takes its defaults.
 */
#include "views/RViewPort.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "dialogs/RPropSheet.h"
#include "dialogs/RShowPage.h"
#include "drawing/RText.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxPreview.h"
#include "platform/winrt/Json.h"
#include "printing/NumberText.h"
#include "project/RCommon.h"
#include "runtime/DrawHelpers.h"
#include "runtime/MenuHelpers.h"
#include "runtime/Profile.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

// The class schema stays at 1; differences in the stored layout are decided by the document's
// format version in Serialize.
IMPLEMENT_SERIAL(CRViewPort, CRMeasObj, 1)

namespace kvviewport
{
constexpr int nViewMask = 7;
// The frame may be at most this many sheet units wide or high.
constexpr double dMaxSize = 10000.0 * 1000.0;
// Lowest document versions that store the rich title, the scale label and the lock flag. Reading
// and writing test the same limits, so the two branches of Serialize must change together.
constexpr short nFormatRichTitle = 469;
constexpr short nFormatScaleLabel = 475;
constexpr short nFormatLocked = 578;
constexpr UINT nScaleTextId = 61807;
constexpr int nSnapTypeViewPort = 36;
constexpr int nOutputDetailExtent = 11;
constexpr int nDefaultTextHeight = 250;
// The nCommon values are indices into the project's common settings, apart from the text height's
// fallback above, which is a height itself.
constexpr int nCommonTextHeight = 16;
constexpr int nCommonFrameLineType = 335;
constexpr int nCommonFrameThickness = 336;
constexpr int nCommonUseColour = 32;
constexpr int nCommonFrameColour = 154;
constexpr int nFlagLevel = 37;
constexpr UINT nCaptionCommand = 33105;
constexpr UINT nCaptionMenu = 332;
constexpr const char* pszSection = "ViewPort";

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strIni() { return CKapApp::strGetIniPath(TRUE); }

// The frame lines belong to the viewport: they list themselves as oversized
// when read or written, and only the viewport itself may be offered for
// removal.
void vForgetFrameLines(CKapDoc& doc, const CRLineAr& aFrameLines)
{
    // The outer loop runs backwards so that a removal does not shift entries still to be checked.
    // The break is needed because index i names another entry, or none, after RemoveAt.
    CRObAr* pInvalid = doc.pGetInvalidObjects();
    for (INT_PTR i = pInvalid->GetSize() - 1; i >= 0; --i)
        for (INT_PTR j = 0; j < aFrameLines.GetSize(); ++j)
            if (pInvalid->GetAt(i) == aFrameLines.GetAt(j))
            {
                pInvalid->RemoveAt(i);
                break;
            }
}
} // namespace kvviewport

CRViewPort::CRViewPort() { vSetDefaults(); }

// The order matters: vSetDefaults creates the four lines that vSetFrameLines places, and
// vReadDefaults comes last so that the user's stored choices replace the built-in ones.
CRViewPort::CRViewPort(const CGRect& rcFrame, const CRShowMode* pShowMode)
{
    vSetDefaults();
    m_rcFrame = rcFrame;
    m_rcFrame.vNormalize();
    m_dScale = 50.0;
    if (pShowMode != nullptr)
        m_showMode = *pShowMode;
    vSetFrameLines();
    vReadDefaults();
}

CRViewPort::~CRViewPort() { vDeleteFrameLines(); }

// The viewport owns its lines. Emptying the array as well lets vSetDefaults call this again and
// build a new set without leaving dead pointers behind.
void CRViewPort::vDeleteFrameLines()
{
    for (INT_PTR i = 0; i < m_aFrameLines.GetSize(); ++i)
        delete m_aFrameLines.GetAt(i);
    m_aFrameLines.RemoveAll();
}

void CRViewPort::vCheckFrameLines() const
{
    if (m_aFrameLines.GetSize() < 4)
        AfxThrowInvalidArgException();
}

void CRViewPort::vSetDefaults()
{
    using namespace kvviewport;
    m_nTitleLocation = LOC_TOP_MIDDLE;
    m_nScaleLocation = LOC_TOP_MIDDLE;
    m_bShowScale = 1;
    m_bLinkScale = 1;
    vSetViewMask(nViewMask);
    m_title.vSetViewMask(nViewMask);

    // A size factor of 0 counts as 1, which keeps the divisions below defined. Without a document
    // the height is 250 divided by the factor and rounded: a factor of 2 gives 125.
    const double a = m_scaleLabel.m_dSizeFactor != 0.0 ? m_scaleLabel.m_dSizeFactor : 1.0;
    double h = std::floor(nDefaultTextHeight / a + 0.5);
    CKapDoc* pDoc = pGetActiveDoc();
    CRCommon* pCommon = pDoc != nullptr ? pDoc->pGetCommon() : nullptr;
    if (pCommon != nullptr)
    {
        // The factor from world to paper can enlarge the text but not shrink it, because values
        // below 1 are raised to 1. A common height of 200 with a size factor of 1 stays 200 at 0.5
        // and becomes 400 at 2.
        double c = 1.0;
        if (CKapView* pView = pGetActiveKapView(); pView != nullptr && pView->pCurTransform != nullptr)
            c = dWorldToPaper(1.0, *pView->pCurTransform);
        h = std::floor(pCommon->dGetReal(nCommonTextHeight) * std::max(1.0, c) / a);
    }
    m_title.m_dHeight = h;
    m_scaleLabel.m_dHeight = h;
    m_scaleLabel.vSetViewMask(nViewMask);
    // The label's text is made by the viewport; its editor changes the
    // formatting only.
    m_scaleLabel.m_bLockedText = 1;

    // Removing the old lines first keeps the count at four however often the defaults are set.
    // Without a document the new lines keep the style that CRLine gives them.
    vDeleteFrameLines();
    for (int i = 0; i < 4; ++i)
    {
        auto* pLine = new CRLine;
        pLine->vSetViewMask(nViewMask);
        if (pCommon != nullptr)
        {
            pLine->m_nLineType = pCommon->nGetInt(nCommonFrameLineType);
            pLine->m_nThickness = pCommon->nGetInt(nCommonFrameThickness);
            pLine->m_PrintColor.vSetUse(pCommon->bGetFlag(nCommonUseColour) != 0);
            pLine->m_PrintColor.vSet((COLORREF)pCommon->lGetRoundedReal(nCommonFrameColour));
        }
        m_aFrameLines.Add(pLine);
    }
    m_bLocked = 0;
}

// The rectangle is taken as given; unlike the constructor, this does not normalize it.
void CRViewPort::vSetFrame(const CGRect& rcFrame)
{
    m_rcFrame = rcFrame;
    vSetFrameLines();
}

void CRViewPort::vSetFrameLines()
{
    vCheckFrameLines();
    const CGPoint bl(m_rcFrame.left, m_rcFrame.bottom), tl(m_rcFrame.left, m_rcFrame.top);
    const CGPoint tr(m_rcFrame.right, m_rcFrame.top), br(m_rcFrame.right, m_rcFrame.bottom);
    const CGPoint aEnds[4][2] = {{bl, tl}, {tl, tr}, {tr, br}, {br, bl}};
    for (int i = 0; i < 4; ++i)
        m_aFrameLines.pGetLine(i)->vSetPnts(aEnds[i][0], aEnds[i][1]);
}

// A frame from 0 to 400 with its top at 300 gives (200, 300) for the top middle. An unknown code,
// which a hand-edited ini file could hold, gives the origin.
CGPoint CRViewPort::GetLocationPnt(int nCode) const
{
    const CGRect& r = m_rcFrame;
    const double xMid = (r.left + r.right) / 2.0;
    switch (nCode)
    {
    case LOC_TOP_LEFT: return CGPoint(r.left, r.top, 0.0);
    case LOC_TOP_MIDDLE: return CGPoint(xMid, r.top, 0.0);
    case LOC_TOP_RIGHT: return CGPoint(r.right, r.top, 0.0);
    case LOC_BOTTOM_LEFT: return CGPoint(r.left, r.bottom, 0.0);
    case LOC_BOTTOM_MIDDLE: return CGPoint(xMid, r.bottom, 0.0);
    case LOC_BOTTOM_RIGHT: return CGPoint(r.right, r.bottom, 0.0);
    default: return CGPoint(0.0, 0.0, 0.0);
    }
}

// The label shows the document's print scale divided by the viewport's: 100 and 50 give "1:2"
// after the loaded text. Without a document or with a scale of 0 the old text stays, which also
// avoids the division by zero.
void CRViewPort::vUpdateScaleText()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || m_dScale == 0.0)
        return;
    const double dRatio = pDoc->dGetFixedPrintScale() / m_dScale;
    m_scaleLabel.vSetText(kvviewport::strLoad(kvviewport::nScaleTextId) + "1:" + strFormatDouble(dRatio, 0));
}

void CRViewPort::vLock() { m_bLocked = 1; }

void CRViewPort::vUnlock() { m_bLocked = 0; }

// True means that the frame is too large, not that it has an extent: a side must exceed 10,000,000
// units, and exactly that size still passes. The absolute differences make the test independent of
// the order of the edges.
bool CRViewPort::bHasSize()
{
    return std::fabs(m_rcFrame.right - m_rcFrame.left) > kvviewport::dMaxSize ||
           std::fabs(m_rcFrame.top - m_rcFrame.bottom) > kvviewport::dMaxSize;
}

// This takes the viewport out of the document's list without deleting it; the object remains the
// caller's concern. The search ends at the first match.
void CRViewPort::vRemove(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CRObAr* pList = pDoc->pGetViewPortAr();
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        if (pList->GetAt(i) == this)
        {
            pList->RemoveAt(i);
            return;
        }
}

// An oversized viewport is still added, but also listed among the invalid objects, as Serialize
// does after reading one. No check is made for an entry that already exists.
void CRViewPort::vAdd(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    pDoc->pGetViewPortAr()->Add(this);
    if (bHasSize())
        pDoc->pGetInvalidObjects()->Add(this);
}

// The rectangle and the lines shift by the same amount, so they stay in step without
// vSetFrameLines. The title and the label follow at the next draw, when their anchors are set
// again.
void CRViewPort::vMove(double dx, double dy)
{
    m_rcFrame.left += dx;
    m_rcFrame.right += dx;
    m_rcFrame.top += dy;
    m_rcFrame.bottom += dy;
    for (INT_PTR i = 0; i < m_aFrameLines.GetSize(); ++i)
        m_aFrameLines.pGetLine(i)->vMove(dx, dy);
}

// The reference point is the start of the first frame line, which is the bottom left corner of the
// frame. Without lines ptResult keeps the value it came with.
void CRViewPort::GetCentrePnt(CGPoint& ptResult)
{
    if (m_aFrameLines.GetSize() == 0)
        return;
    ptResult = m_aFrameLines.pGetLine(0)->m_ptStart;
}

// The target is turned into an offset from the same reference point: from (10, 20) to (15, 20) the
// whole viewport moves by (5, 0).
void CRViewPort::vSetCentrePnt(const CGPoint& p)
{
    if (m_aFrameLines.GetSize() == 0)
        return;
    CGPoint ptNow;
    GetCentrePnt(ptNow);
    vMove(p.x - ptNow.x, p.y - ptNow.y);
}

// The constructor places the copy's frame lines and reads the ini defaults, which vCopySettings
// then replaces with this viewport's values. The copy starts unlocked, since the lock is not among
// the copied settings.
CRObject* CRViewPort::pDuplicate(CKapDoc&, CRObAr&, CRObAr&)
{
    auto* pCopy = new CRViewPort(m_rcFrame, &m_showMode);
    vCopySettings(pCopy);
    return pCopy;
}

// The rectangle is copied but the target's frame lines are not moved. That suits pDuplicate, whose
// target was built from the same frame; another target needs its lines set as well.
void CRViewPort::vCopySettings(CRViewPort* pTarget)
{
    if (pTarget == nullptr || pTarget == this)
        return;
    pTarget->m_rcFrame = m_rcFrame;
    pTarget->m_dScale = m_dScale;
    pTarget->m_bChanging = m_bChanging;
    pTarget->m_nTitleLocation = m_nTitleLocation;
    pTarget->m_nScaleLocation = m_nScaleLocation;
    pTarget->m_strTitleCopy = m_strTitleCopy;
    pTarget->m_title.vCopy(&m_title);
    pTarget->m_scaleLabel.vCopy(&m_scaleLabel);
    pTarget->m_showMode = m_showMode;
    pTarget->m_bShowScale = m_bShowScale;
    pTarget->m_bLinkScale = m_bLinkScale;
}

// The current members serve as fallbacks for missing keys, so call this after vSetDefaults. A
// switch counts as on only if the stored number is exactly 1; a 2 reads as off.
void CRViewPort::vReadDefaults()
{
    using namespace kvviewport;
    const CString strFile = strIni();
    m_nTitleLocation = iGetProfileInt(pszSection, "TitleLocation", m_nTitleLocation, strFile);
    m_bShowScale = iGetProfileInt(pszSection, "ShowScale", m_bShowScale, strFile) == 1 ? 1 : 0;
    m_bLinkScale = iGetProfileInt(pszSection, "LinkScale", m_bLinkScale, strFile) == 1 ? 1 : 0;
    m_nScaleLocation = iGetProfileInt(pszSection, "ScaleLocation", m_nScaleLocation, strFile);
}

// Switches are written as 0 or 1 to match the strict test in vReadDefaults.
void CRViewPort::vWriteDefaults()
{
    using namespace kvviewport;
    const CString strFile = strIni();
    bWriteProfileInt(pszSection, "TitleLocation", m_nTitleLocation, strFile);
    bWriteProfileInt(pszSection, "ShowScale", m_bShowScale ? 1 : 0, strFile);
    bWriteProfileInt(pszSection, "LinkScale", m_bLinkScale ? 1 : 0, strFile);
    bWriteProfileInt(pszSection, "ScaleLocation", m_nScaleLocation, strFile);
}

// Changes rc only on a preview DC; on other DCs it is already in the right units. The corners are
// converted one by one and then shifted by the viewport origin: a converted corner (100, 50) with
// origin (10, 20) becomes (110, 70).
void CRViewPort::vPrinterToScreen(CDC* pDC, RECT& rc)
{
    auto* pPreview = dynamic_cast<CPreviewDC*>(pDC);
    if (pPreview == nullptr)
        return;
    POINT aCorners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    pPreview->PrinterDPtoScreenDP(&aCorners[0]);
    pPreview->PrinterDPtoScreenDP(&aCorners[1]);
    const CPoint ptOrigin = pPreview->GetViewportOrg();
    rc = {aCorners[0].x + ptOrigin.x, aCorners[0].y + ptOrigin.y, aCorners[1].x + ptOrigin.x,
          aCorners[1].y + ptOrigin.y};
}

// The file has no field names, so the reading half must take the same items in the same order as
// the writing half. An archive without a project document is left untouched, because its version
// decides the layout.
void CRViewPort::Serialize(CArchive& ar)
{
    using namespace kvviewport;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const short v = pDoc->m_nFormatVersion;
    vCheckFrameLines();
    if (ar.IsStoring())
    {
        ar << m_rcFrame << m_dScale << (int32_t)m_nTitleLocation << m_strTitleCopy;
        m_showMode.Serialize(ar);
        if (v < nFormatRichTitle)
        {
            // A title not drawn since it was read holds only its RTF.
            std::unique_ptr<CRText> pText(m_title.pAsTextForOldFormat(pGetActiveKapView()));
            // An empty text is written in place of a missing one, since a reader of the old format
            // expects a text object at this position.
            if (pText == nullptr)
                pText = std::make_unique<CRText>();
            pText->Serialize(ar);
        }
        else
            m_title.Serialize(ar);
        if (v >= nFormatScaleLabel)
        {
            // Members are stored as 32-bit numbers, whatever their type in the class; the reading
            // half goes through int32_t variables for the same reason.
            ar << (int32_t)m_nScaleLocation << (int32_t)m_bShowScale << (int32_t)m_bLinkScale;
            m_scaleLabel.Serialize(ar);
        }
        for (int i = 0; i < 4; ++i)
            m_aFrameLines.pGetLine(i)->Serialize(ar);
        vForgetFrameLines(*pDoc, m_aFrameLines);
        if (v >= nFormatLocked)
            ar << (BYTE)(m_bLocked ? 1 : 0);
        return;
    }
    int32_t nTitle = 0;
    ar >> m_rcFrame >> m_dScale >> nTitle >> m_strTitleCopy;
    m_nTitleLocation = nTitle;
    m_showMode.Serialize(ar);
    if (v < nFormatRichTitle)
    {
        CRText text;
        text.Serialize(ar);
        m_title.vSetFromText(text);
    }
    else
        m_title.Serialize(ar);
    // For older files the label keeps the settings that vSetDefaults gave it, and nothing may be
    // read from the archive here.
    if (v >= nFormatScaleLabel)
    {
        int32_t nScale = 0, nShow = 0, nLink = 0;
        ar >> nScale >> nShow >> nLink;
        m_nScaleLocation = nScale;
        m_bShowScale = nShow;
        m_bLinkScale = nLink;
        m_scaleLabel.Serialize(ar);
    }
    // The lines are read into the four existing objects, which is why their number was checked
    // before.
    for (int i = 0; i < 4; ++i)
        m_aFrameLines.pGetLine(i)->Serialize(ar);
    vForgetFrameLines(*pDoc, m_aFrameLines);
    if (v >= nFormatLocked)
    {
        BYTE b = 0;
        ar >> b;
        m_bLocked = b != 0 ? 1 : 0;
    }
    // The size can be judged only now that the frame is read. The viewport lists itself after its
    // lines have been taken off the list, so one entry stands for the whole.
    if (bHasSize())
        pDoc->pGetInvalidObjects()->Add(this);
}

void CRViewPort::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int)
{
    vDrawFrame(pDC, pContext, nMode);
}

void CRViewPort::vDrawFrame(CDC* pDC, CRDrawContext* pContext, int nMode)
{
    using namespace kvviewport;
    vCheckFrameLines();
    if (pContext == nullptr || !pContext->bLayerVisible(nGetLayer()))
        return;
    CKapView* pView = pContext->pGetView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : pGetActiveDoc();
    // The contents are drawn with the viewport's own show mode rather than that of the surrounding
    // context, which only supplies the view and the layer test.
    CRDrawSetup setup(&m_showMode, pDoc != nullptr ? pDoc->pGetLayers() : nullptr, nGetLayer());
    CRDrawContext inner(pDC, pView, nMode, false, &setup);
    inner.nSetType(nSnapTypeViewPort);
    inner.pSetObject(this, nMode);

    // The anchor is derived at each draw, so a moved frame or another title position needs no
    // update elsewhere.
    m_title.m_ptAnchor = GetLocationPnt(m_nTitleLocation);
    // Snap collection is off for the title and the scale label and is switched on again for the
    // frame lines.
    inner.bSetCollectSnap(false);
    m_title.vDraw(pDC, &inner, nMode, 0);

    if (m_bShowScale && !bIs3D())
    {
        CGPoint ptScale = GetLocationPnt(m_nScaleLocation);
        // When both texts share a position, the label goes below the title, at the lower edge of
        // the title's bounds. This needs the title's anchor, so it has to follow the title's
        // drawing.
        if (m_nScaleLocation == m_nTitleLocation && pView != nullptr && pView->pCurTransform != nullptr)
            ptScale.y = m_title.GetTextBoundRect(pDC, *pView->pCurTransform).bottom;
        m_scaleLabel.m_ptAnchor = ptScale;
        // Through the context, so that every replay of the plan clears the
        // label's ground as the paint that recorded it did.
        if (pView != nullptr && pView->bScreenOutput && pDC != nullptr && pView->pCurTransform != nullptr)
            inner.vFillBox(m_scaleLabel.GetTextBoundRect(pDC, *pView->pCurTransform), RGB(255, 255, 255));
        vUpdateScaleText();
        m_scaleLabel.vDraw(pDC, &inner, nMode, 0);
    }

    inner.bSetCollectSnap(true);
    // In the pass that measures the detail's extent the lines are drawn in mode 0 and tagging is
    // not locked; in other modes they keep the caller's mode and tagging is locked around them.
    const bool bExtentPass = nMode == nOutputDetailExtent;
    if (!bExtentPass)
        inner.bLockTagging(true);
    for (int i = 0; i < 4; ++i)
        m_aFrameLines.pGetLine(i)->vDraw(pDC, &inner, bExtentPass ? 0 : nMode, 0);
    inner.bLockTagging(false);
}

// Collects the properties shared by the selected viewports and skips other objects. Null means
// that no viewport is selected; otherwise the caller gets a heap object.
JsonObject* CRViewPort::GetProperties(CRSelAr* pSelection)
{
    if (pSelection == nullptr)
        return nullptr;
    CRSelAr aViewPorts;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (dynamic_cast<CRViewPort*>(pSelection->GetAt(i)) != nullptr)
            aViewPorts.Add(pSelection->GetAt(i));
    if (aViewPorts.GetSize() == 0)
    {
        aViewPorts.RemoveAll();
        return nullptr;
    }
    JsonObject* pProperties = CRObject::GetProperties(&aViewPorts);
    if (pProperties == nullptr)
        pProperties = new JsonObject;
    auto* pFirst = static_cast<CRViewPort*>(aViewPorts.GetAt(0));
    auto* pLast = static_cast<CRViewPort*>(aViewPorts.GetAt(aViewPorts.GetSize() - 1));
    // Every viewport is compared with the first. Scales of 50 and 50.005 count as equal, as they
    // differ by no more than 0.01, and the last one's value is reported. A property that differs
    // is left out altogether.
    bool bSameLock = true, bSameScale = true;
    for (INT_PTR i = 1; i < aViewPorts.GetSize(); ++i)
    {
        auto* p = static_cast<CRViewPort*>(aViewPorts.GetAt(i));
        bSameLock = bSameLock && (p->m_bLocked != 0) == (pFirst->m_bLocked != 0);
        bSameScale = bSameScale && std::fabs(p->m_dScale - pFirst->m_dScale) <= 0.01;
    }
    if (bSameLock)
        pProperties->SetNamedValue(L"$VAR_LOCKED", JsonValue::CreateBooleanValue(pLast->m_bLocked != 0));
    if (bSameScale)
        pProperties->SetNamedValue(L"$VAR_SCALE", JsonValue::CreateNumberValue(pLast->m_dScale));
    CKapDoc* pDoc = pGetActiveDoc();
    pProperties->SetNamedValue(L"$VAR_PRINTINFO_SCALE",
                               JsonValue::CreateNumberValue(pDoc != nullptr ? pDoc->dGetFixedPrintScale() : 0.0));
    // The plan view selects no cassette sheet of its own.
    pProperties->SetNamedValue(L"$VAR_PAPERSPACE_VIEWPORT", JsonValue::CreateBooleanValue(false));
    aViewPorts.RemoveAll();
    return pProperties;
}

// A missing key or a value of the wrong type leaves the setting as it is, which fits GetProperties
// leaving out values that differ. The print scale and the paper space flag are not read back.
void CRViewPort::vSetProperties(JsonObject* pProperties)
{
    if (pProperties == nullptr)
        return;
    if (pProperties->HasKey(L"$VAR_LOCKED"))
    {
        const JsonValue value = pProperties->GetNamedValue(L"$VAR_LOCKED");
        if (value.ValueType() == JsonValueType::Boolean && value.GetBoolean() != (m_bLocked != 0))
            value.GetBoolean() ? vLock() : vUnlock();
    }
    if (pProperties->HasKey(L"$VAR_SCALE"))
    {
        const JsonValue value = pProperties->GetNamedValue(L"$VAR_SCALE");
        if (value.ValueType() == JsonValueType::Number)
            vSetScale(value.GetNumber());
    }
}

// Locations, switches and the title copy reach the viewport only after OK. The title itself is
// written by the options page in its OnOK, and the formatting editors opened from that page work
// on the viewport directly.
bool CRViewPort::bRunOptionsSheet(bool bHideScale)
{
    using namespace kvviewport;
    CRPropertySheet sheet(strGetCommandText(nCaptionCommand, 0, nCaptionMenu));
    CRShowPage show(&m_showMode);
    show.m_nLevel = m_showMode.nGetFlag(nFlagLevel);
    CRViewPortOptions options(this, bHideScale);
    sheet.AddPage(&show);
    sheet.AddPage(&options);
    if (sheet.DoModal() != IDOK)
        return false;
    m_nTitleLocation = options.m_nTitleLocation;
    m_nScaleLocation = options.m_nScaleLocation;
    m_bShowScale = options.m_bShowScale;
    m_bLinkScale = options.m_bLinkScale;
    m_strTitleCopy = options.m_strTitle;
    vWriteDefaults();
    m_showMode.vSetFlag(nFlagLevel, show.m_nLevel);
    return true;
}

// Objects other than viewports are skipped. The document is marked as changed and redrawn only if
// at least one viewport was in the selection.
void vLockViewPorts(UINT nCommandId, CRSelAr* pSelection)
{
    enum { ID_LOCK = 2490, ID_UNLOCK = 2491 };
    if (pSelection == nullptr || (nCommandId != ID_LOCK && nCommandId != ID_UNLOCK))
        return;
    bool bAny = false;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (auto* pViewPort = dynamic_cast<CRViewPort*>(pSelection->GetAt(i)))
        {
            nCommandId == ID_LOCK ? pViewPort->vLock() : pViewPort->vUnlock();
            bAny = true;
        }
    if (!bAny)
        return;
    if (CKapDoc* pDoc = pGetActiveDoc())
    {
        pDoc->SetModifiedFlag(TRUE);
        pDoc->UpdateAllViews(nullptr);
    }
}

bool bViewPortLockAvailable(UINT nCommandId, CRSelAr* pSelection)
{
    enum { ID_LOCK = 2490, ID_UNLOCK = 2491 };
    if (pSelection == nullptr || pSelection->GetSize() == 0)
        return false;
    // With one viewport locked and another not, neither command is offered: locking needs all of
    // them unlocked, unlocking needs all of them locked. The empty selection was ruled out above,
    // since bAllLocked would stay true for it.
    bool bAnyLocked = false, bAllLocked = true;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
    {
        auto* pViewPort = dynamic_cast<CRViewPort*>(pSelection->GetAt(i));
        // Plain framed windows have no lock of their own to offer.
        if (pViewPort == nullptr || pViewPort->GetRuntimeClass() == RUNTIME_CLASS(CRViewPort))
            return false;
        bAnyLocked = bAnyLocked || pViewPort->bIsLocked();
        bAllLocked = bAllLocked && pViewPort->bIsLocked();
    }
    return nCommandId == ID_LOCK ? !bAnyLocked : nCommandId == ID_UNLOCK && bAllLocked;
}

// --- Options page -----------------------------------------------------------

namespace kvviewportoptions
{
// The two position groups must stay consecutive and equally long, because title button 2203 + i is
// paired with scale button 2212 + i.
enum : int {
    IDC_TITLE = 2200,
    IDC_TITLE_PROPERTIES = 2201,
    IDC_BORDER = 2202,
    IDC_TITLE_FIRST = 2203,
    IDC_TITLE_LAST = 2208,
    IDC_SHOW_SCALE = 2209,
    IDC_LINK_SCALE = 2210,
    IDC_SCALE_GROUP = 2211,
    IDC_SCALE_FIRST = 2212,
    IDC_SCALE_LAST = 2217,
    IDC_SCALE_PROPERTIES = 2218,
};
} // namespace kvviewportoptions

BEGIN_MESSAGE_MAP(CRViewPortOptions, CRPropPage)
    ON_CONTROL_RANGE(BN_CLICKED, kvviewportoptions::IDC_TITLE_FIRST, kvviewportoptions::IDC_TITLE_LAST,
                     OnTitlePosition)
    ON_BN_CLICKED(kvviewportoptions::IDC_SHOW_SCALE, OnScaleSwitch)
    ON_BN_CLICKED(kvviewportoptions::IDC_LINK_SCALE, OnScaleSwitch)
    ON_BN_CLICKED(kvviewportoptions::IDC_TITLE_PROPERTIES, OnTitleProperties)
    ON_BN_CLICKED(kvviewportoptions::IDC_SCALE_PROPERTIES, OnScaleProperties)
    ON_BN_CLICKED(kvviewportoptions::IDC_BORDER, OnBorderLineType)
END_MESSAGE_MAP()

CRViewPortOptions::CRViewPortOptions(CRViewPort* pViewPort, bool bHideScale)
    : CRPropPage(IDD), m_strTitle(pViewPort->m_title.strGetPlainText()),
      m_nTitleLocation(pViewPort->m_nTitleLocation), m_bShowScale(pViewPort->m_bShowScale),
      m_bLinkScale(pViewPort->m_bLinkScale), m_nScaleLocation(pViewPort->m_nScaleLocation), m_pViewPort(pViewPort),
      m_bHideScale(bHideScale)
{
}

void CRViewPortOptions::DoDataExchange(CDataExchange* pDX)
{
    using namespace kvviewportoptions;
    CRPropPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    // The index of the checked button is the location code itself, so the buttons must be in the
    // order of the LOC_ codes. The same holds for the scale's group.
    DDX_Radio(pDX, IDC_TITLE_FIRST, m_nTitleLocation);
    DDX_Check(pDX, IDC_SHOW_SCALE, m_bShowScale);
    DDX_Check(pDX, IDC_LINK_SCALE, m_bLinkScale);
    DDX_Radio(pDX, IDC_SCALE_FIRST, m_nScaleLocation);
}

BOOL CRViewPortOptions::OnInitDialog()
{
    // The base call fills the controls first; vUpdateScaleControls reads the check boxes from the
    // dialog, not from the members.
    CRPropPage::OnInitDialog();
    vUpdateScaleControls();
    return TRUE;
}

// Brings the scale controls in line with the two switches, and is called at the start and after
// every click on a switch or a title position.
void CRViewPortOptions::vUpdateScaleControls()
{
    using namespace kvviewportoptions;
    if (m_bHideScale)
    {
        for (int nId = IDC_SHOW_SCALE; nId <= IDC_SCALE_PROPERTIES; ++nId)
            if (CWnd* p = GetDlgItem(nId))
                p->ShowWindow(SW_HIDE);
        return;
    }
    for (int nId = IDC_SHOW_SCALE; nId <= IDC_SCALE_PROPERTIES; ++nId)
        if (CWnd* p = GetDlgItem(nId))
            p->ShowWindow(SW_SHOW);
    const bool bShow = IsDlgButtonChecked(IDC_SHOW_SCALE) != 0;
    const bool bLink = IsDlgButtonChecked(IDC_LINK_SCALE) != 0;
    for (int nId : {IDC_LINK_SCALE, IDC_SCALE_PROPERTIES})
        if (CWnd* p = GetDlgItem(nId))
            p->EnableWindow(bShow);
    // A linked label takes over the title's position on the page: with 2205 checked, 2214 gets
    // checked. The data exchange then reads the same location for both.
    if (bShow && bLink)
        for (int i = 0; i <= IDC_TITLE_LAST - IDC_TITLE_FIRST; ++i)
            CheckDlgButton(IDC_SCALE_FIRST + i, IsDlgButtonChecked(IDC_TITLE_FIRST + i));
    // The positions can be chosen by hand only while the label is shown and not linked to the
    // title.
    for (int nId = IDC_SCALE_GROUP; nId <= IDC_SCALE_LAST; ++nId)
        if (CWnd* p = GetDlgItem(nId))
            p->EnableWindow(bShow && !bLink);
}

void CRViewPortOptions::OnTitlePosition(UINT) { vUpdateScaleControls(); }

void CRViewPortOptions::OnScaleSwitch() { vUpdateScaleControls(); }

void CRViewPortOptions::OnTitleProperties()
{
    // The field's text goes into the title first, so that the editor opens with what the user has
    // typed. If the editor is confirmed, its text comes back into the field, as OnOK compares the
    // two.
    CString strEdit;
    GetDlgItemText(kvviewportoptions::IDC_TITLE, strEdit);
    RichText& title = m_pViewPort->m_title;
    if (strEdit != title.strGetPlainText())
        title.vSetText(strEdit);
    if (title.bEditProperties(nullptr))
        SetDlgItemText(kvviewportoptions::IDC_TITLE, title.strGetPlainText());
}

void CRViewPortOptions::OnScaleProperties() { m_pViewPort->m_scaleLabel.bEditProperties(nullptr); }

// All four border lines are edited as one selection, through the first line's editor. The lines
// still belong to the viewport; the selection just refers to them.
void CRViewPortOptions::OnBorderLineType()
{
    CRSelAr lines;
    for (INT_PTR i = 0; i < m_pViewPort->m_aFrameLines.GetSize(); ++i)
        lines.Add(m_pViewPort->m_aFrameLines.GetAt(i));
    if (lines.GetSize() > 0)
        static_cast<CRLine*>(lines.GetAt(0))->bEditProperties(&lines);
    lines.RemoveAll();
}

void CRViewPortOptions::OnOK()
{
    CRPropPage::OnOK();
    // An unchanged text is not set again. The positions and switches are fetched later by
    // bRunOptionsSheet, from this page's members.
    if (m_strTitle != m_pViewPort->m_title.strGetPlainText())
        m_pViewPort->m_title.vSetText(m_strTitle);
}
