/*
 * Cuts the model along a section line and sends the resulting lines to a DXF file or into a model
 * viewport of a sheet. For a file, vExportSection picks a temporary name, vWriteSectionView writes
 * it and the configured DXF program opens it. Walls hand back polygons that CRSectionView
 * outlines; roof surfaces, trusses, braces and decking receive the view itself and draw through
 * it. Lines then pass the height limits in vLine and go to the viewport or straight to the draw
 * context. Layer, font and text alignment are shared state, so they are set before the drawing
 * they apply to.
 */
#include "drawing/RSectionView.h"

#include <cmath>
#include <memory>
#include <optional>

#include "app/IniSwitches.h"
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/GPointArray.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "core/RObAr.h"
#include "drawing/RScaling.h"
#include "drawing/RShowMode.h"
#include "floor/RCassette.h"
#include "floor/RDeckingComponent.h"
#include "kapdxf/DxfExports.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/win32/WinEnv.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinLocale.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShow.h"
#include "printing/TextHelpers.h"
#include "project/SettingsResolver.h"
#include "roof/RRoofSurface.h"
#include "runtime/DrawHelpers.h"
#include "runtime/Folders.h"
#include "runtime/Locale.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "views/RModelViewPort.h"
#include "trussedit/CollectSurfaces.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"

namespace kvsectionview
{
enum : UINT
{
    IDS_LAYER_WALLS = 62594,
    IDS_LAYER_PLANE = 62596,
    IDS_LAYER_DECKING = 62140,
    IDS_LAYER_SECTION_NAME = 65166,
    IDS_DXF_LANGUAGE = 62238,
};
constexpr int nCommonNameHeight = 3;
constexpr double dNameHeight = 3.0;
constexpr double dFontHeight = 3.0;
constexpr int nFontEntry = 2;
constexpr int nProgramLength = 128;
// In degrees, like the angles bShowsMember compares.
constexpr double dAngleTolerance = 0.005;
// The metal-web joists of a cassette show the cassette's own braces.
constexpr short nFamilyCassetteJoist = 8;

// Rounds to single precision and widens again, so 0.1 comes back as about 0.1000000015.
double dSectionSingle(double d) { return double(float(d)); }

double dSectionNorm360(double d)
{
    // fmod keeps the sign of its argument, hence the correction below: -90 stays -90 and becomes
    // 270, while 725 becomes 5.
    d = std::fmod(d, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

// The height of the point where the segment reaches x, along the segment.
double dSectionHeightAtX(const CGLine& line, double x)
{
    const CGPoint& a = line.m_ptStart;
    const CGPoint& b = line.m_ptEnd;
    // A vertical segment has no single height at x, so the start's height stands for it and the
    // interpolation never sees a zero width.
    if (std::fabs(b.x - a.x) < 1e-12)
        return a.y;
    return dInterpolateY(a.x, a.y, b.x, b.y, x);
}

bool bIsSectionFolder(const CString& strPath)
{
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so without the first
    // test a missing path would pass as a folder.
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A name that does not exist yet: the folder of TMP when it names one, else
// "c:\tmp", else the system's temporary folder, then "Section" and a number.
CString strUniqueTempName()
{
    CString strFolder;
    char szTmp[MAX_PATH] = {};
    // For a value too long for the buffer the call returns the size it needs, so n < MAX_PATH
    // rejects that case, and n > 0 rejects a missing or empty variable.
    const DWORD n = GetEnvironmentVariable("TMP", szTmp, MAX_PATH);
    if (n > 0 && n < MAX_PATH && bIsSectionFolder(szTmp))
        strFolder = szTmp;
    else if (bIsSectionFolder("c:\\tmp"))
        strFolder = "c:\\tmp";
    else
    {
        char szPath[MAX_PATH] = {};
        if (GetTempPath(MAX_PATH, szPath) == 0)
            return CString();
        strFolder = szPath;
    }
    // GetTempPath ends its result with a backslash while TMP usually has none, so one is added
    // only where it is lacking.
    if (strFolder.Right(1) != "\\")
        strFolder += "\\";
    // Tries Section1 to Section65535. The name with .dxf must be unused too, because
    // vExportSection appends that extension. An empty result means no name was found, and the
    // export then stops.
    for (unsigned i = 1; i < 0x10000; ++i)
    {
        CString strName;
        strName.Format("%sSection%u", (LPCTSTR)strFolder, i);
        if (GetFileAttributes(strName) == INVALID_FILE_ATTRIBUTES &&
            GetFileAttributes(strName + ".dxf") == INVALID_FILE_ATTRIBUTES)
            return strName;
    }
    return CString();
}

// The child frame of the active view, when it is a project window.
CKapChildFrame* pActiveChildFrame(CKapView* pView)
{
    return pView != nullptr ? dynamic_cast<CKapChildFrame*>(pView->GetParentFrame()) : nullptr;
}
// The cut drawn into a model viewport in the middle of the sheet's own
// drawing: only its lines go there, so the sheet's device, fonts, text style
// and display flags stay as they are. The walls and roof surfaces take part
// unless the view shows a cassette's sheet, whose profile is of the cassette
// alone. Without a context (measuring outside a drawing) one is made on the
// active view.
void vDrawCutIntoViewPort(const CRRoofSection& line, CKapDoc* pDoc, const CObArray& aMembers,
                          CRDrawContext* pContext, CRModelViewPort* pViewPort)
{
    // Declared before pOwnContext so that it is destroyed after it: the context made below is
    // given this device's address.
    std::optional<CKapDC> dc;
    std::unique_ptr<CRDrawContext> pOwnContext;
    if (pContext == nullptr)
    {
        CKapView* pView = pGetActiveKapView();
        if (pView == nullptr)
            return;
        dc.emplace(FALSE);
        pOwnContext = std::make_unique<CRDrawContext>(&*dc, pView, 0);
        pContext = pOwnContext.get();
    }
    CRSectionView section(line, pContext, pContext->pGetDC(), pViewPort);
    CKapView* pView = pGetActiveKapView();
    if (pView == nullptr || (pView->pGetSelectedPanelObject() == nullptr && pView->pGetCassette() == nullptr))
    {
        section.vDrawWalls(pDoc);
        section.vDrawRoofSurfaces(pDoc);
    }
    // A cassette profile shows the members of its cassette along the cut;
    // the cut of every truss and decking sheet crossing the line belongs to
    // the model's sections.
    const bool bModelCut = pViewPort == nullptr || pViewPort->m_bProfileMode == 0;
    if (bModelCut)
        section.vDrawTrussCrossings(pDoc);
    section.vDrawMembers(aMembers);
    if (bModelCut)
        section.vDrawDecking(pDoc);
}
} // namespace kvsectionview

void vOutlineToLines(const CGPointArray& aPnts, CGLineList& aLines)
{
    const INT_PTR n = aPnts.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        aLines.emplace_back(aPnts[i], aPnts[(i + 1) % n]);
}

// The comparisons are strict, so a segment that only touches 0 or dLength stays, as does one that
// spans the whole range, such as x from -5 to 15 with a length of 10.
bool bLineOutsideRange(const CGLine& line, double dLength)
{
    return (line.m_ptStart.x < 0.0 && line.m_ptEnd.x < 0.0) || (line.m_ptStart.x > dLength && line.m_ptEnd.x > dLength);
}

void vClampLineMinX(CGLine& line, double dMinX)
{
    // Heights are taken from the uncut segment, as line changes while the loop runs. With dMinX 0,
    // the segment (-2, 0) to (8, 10) becomes (0, 2) to (8, 10).
    const CGLine original = line;
    for (CGPoint* p : {&line.m_ptStart, &line.m_ptEnd})
        if (p->x < dMinX)
            *p = CGPoint(dMinX, kvsectionview::dSectionHeightAtX(original, dMinX), 0.0);
}

void vClampLineMaxX(CGLine& line, double dMaxX)
{
    const CGLine original = line;
    for (CGPoint* p : {&line.m_ptStart, &line.m_ptEnd})
        if (p->x > dMaxX)
            *p = CGPoint(dMaxX, kvsectionview::dSectionHeightAtX(original, dMaxX), 0.0);
}

void vCutLinesToRange(CGLineList& aLines, double dLength)
{
    // Runs from the back so that erasing an entry does not shift those still to be visited; an
    // empty list ends the loop at once.
    for (size_t i = aLines.size(); i-- > 0;)
    {
        // Has to come before the clamping, which would otherwise pull both ends of an outside
        // segment onto the edge, at heights the segment never had there. With length 10, (-2, 0)
        // to (12, 14) passes this test and ends as (0, 2) to (10, 12).
        if (bLineOutsideRange(aLines[i], dLength))
        {
            aLines.erase(aLines.begin() + (std::ptrdiff_t)i);
            continue;
        }
        vClampLineMinX(aLines[i], 0.0);
        vClampLineMaxX(aLines[i], dLength);
    }
}

// The line is reduced to plan by dropping the heights of its ends. Line, mark and clip become
// members of the view, but context, device and viewport are kept as plain pointers and must
// outlive it.
CRSectionView::CRSectionView(const CRRoofSection& section, CRDrawContext* pContext, CDC* pDC,
                             CRModelViewPort* pViewPort)
    : m_line(CGPoint(section.m_ptStart.x, section.m_ptStart.y, 0.0), CGPoint(section.m_ptEnd.x, section.m_ptEnd.y, 0.0)),
      m_strMark(section.m_strMark), m_pContext(pContext), m_pDC(pDC), m_clip(section.m_Clip), m_pViewPort(pViewPort)
{
}

CGPoint CRSectionView::GetSectionPnt(const CGPoint& p) const
{
    // The point is projected onto the line in plan and its own z becomes the section's y. For a
    // line from (0, 0) to (10, 0), the point (3, 4, 5) maps to (3, 5): its distance of 4 beside
    // the line is lost.
    CGPoint ptFoot;
    m_line.bGetFootPnt(CGPoint(p.x, p.y, 0.0), ptFoot);
    return CGPoint(dGetStationAlongDir(m_line.m_ptStart, m_line.dGetAngle(), ptFoot), p.z, 0.0);
}

void CRSectionView::vLine(const CGPoint& a, const CGPoint& b)
{
    // Works on a copy and applies only the limits of m_clip. The cut to the line's length happens
    // in vClipToFrame, so callers that need it go through that or vOutline first.
    CGLine segment(a, b);
    if (m_pContext == nullptr || m_clip.bIsOutside(segment))
        return;
    m_clip.vClip(segment);
    if (m_pViewPort != nullptr)
        vViewPortLine(segment.m_ptStart, segment.m_ptEnd);
    else
        m_pContext->vLine(segment.m_ptStart, segment.m_ptEnd);
}

void CRSectionView::vViewPortLine(const CGPoint& a, const CGPoint& b)
{
    // The measuring pass collects extents in section coordinates and must leave before the sheet
    // mapping, so that it adds no measure points and draws nothing.
    if (m_pViewPort->m_bMeasuring)
    {
        m_pViewPort->vExtendSectionExtent(a);
        m_pViewPort->vExtendSectionExtent(b);
        return;
    }
    const CGPoint pa = m_pViewPort->ptSectionToSheet(a);
    const CGPoint pb = m_pViewPort->ptSectionToSheet(b);
    // Sheet dimension lines attach to the ends of what the profile shows.
    m_pViewPort->m_aMeasurePnts.Add(pa);
    m_pViewPort->m_aMeasurePnts.Add(pb);
    m_pContext->pSetObject(m_pViewPort, 0);
    m_pContext->vLine(pa, pb);
}

void CRSectionView::vViewPortText(const CString& strText, double dHeight, const CGPoint& p)
{
    using namespace kvsectionview;
    const CRViewTransform* pTransform = m_pContext->pGetTransform();
    CDC* pDevice = m_pContext->pGetDC();
    if (m_pViewPort->m_bMeasuring || pTransform == nullptr || pDevice == nullptr)
        return;
    // A scale of 0 counts as 1, which keeps the text from shrinking to nothing.
    const double dFactor = m_pViewPort->dGetScale() != 0.0 ? m_pViewPort->dGetScale() : 1.0;
    const double H = CRScaling(CGPoint(), dFactor).dScale(dHeight);
    CFont font;
    vCreateDrawFontByIndex(pDevice, *pTransform, H, 0.0, 0, FW_NORMAL, nFontEntry, font);
    CFont* pOldFont = pDevice->SelectObject(&font);
    // nSetTextAlign changes m_pDC, while the text goes out on the context's device. The alignment
    // is therefore carried over for this one text and put back afterwards.
    const UINT nOldAlign = m_pDC != nullptr ? pDevice->SetTextAlign(m_pDC->GetTextAlign()) : 0;
    m_pContext->vText(m_pViewPort->ptSectionToSheet(p), H, 0.0, strText, -1);
    if (m_pDC != nullptr)
        pDevice->SetTextAlign(nOldAlign);
    // The local font must be out of the device before it is destroyed at the end of the function.
    pDevice->SelectObject(pOldFont);
}

void CRSectionView::vClipToFrame(CGLineList& aLines) const
{
    vCutLinesToRange(aLines, dGetLength());
    m_clip.vClipLines(aLines);
}

void CRSectionView::vLines(CGLineList aLines)
{
    for (const CGLine& line : aLines)
        vLine(line.m_ptStart, line.m_ptEnd);
}

void CRSectionView::vOutline(const CGPointArray& aPnts)
{
    // Each edge is cut separately, and the cut to length adds no closing line along the edge of
    // the range, so an outline that reaches past the section's end stays open there.
    CGLineList aLines;
    vOutlineToLines(aPnts, aLines);
    vClipToFrame(aLines);
    vLines(std::move(aLines));
}

void CRSectionView::vText(const CString& strText, double dHeight, const CGPoint& p)
{
    if (m_pContext == nullptr || m_pContext->pGetTransform() == nullptr)
        return;
    // dHeight comes in paper millimetres; H is the height in world units that vViewPortText
    // expects.
    const double H = dWorldToPaper(dHeight, *m_pContext->pGetTransform());
    // A model viewport's sections go without texts, its sheet carries them;
    // a cassette profile labels its own members.
    if (m_pViewPort == nullptr)
        m_pContext->vText(p, H, 0.0, strText, -1);
    else if (m_pViewPort->m_bProfileMode)
        vViewPortText(strText, H, p);
}

void CRSectionView::vSetLayer(UINT nStringId, int nColour)
{
    if (m_pContext == nullptr || m_pContext->nGetOutputKind() != CRDrawContext::OUTPUT_DXF)
        return;
    CString strName;
    strName.LoadString(nStringId);
    // The context's primitives pick the document's current layer themselves.
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_strDxfLayer = strName;
    bDXFSetLayer(strName, nColour);
}

// Returns the former alignment for the caller to put back, as vDrawSectionName does; without a
// device it returns 0 and changes nothing.
UINT CRSectionView::nSetTextAlign(UINT nAlign) { return m_pDC != nullptr ? m_pDC->SetTextAlign(nAlign) : 0; }

bool CRSectionView::bShowsMember(CRTruss* pTruss) const
{
    using namespace kvsectionview;
    if (pTruss == nullptr || pTruss->m_Type.m_nFamily == 4)
        return false;
    // Both angles lie in 0 to 360, so the difference can end up near 360 for nearly equal
    // directions: 359.998 against 0.001 gives 359.997, which is why 360 is in the list below. A
    // member at 45 degrees to the line matches none of the values.
    const double d = std::fabs(dSectionNorm360(pTruss->dGetAngle()) - dSectionNorm360(m_line.dGetAngle()));
    for (double dAt : {0.0, 90.0, 180.0, 270.0, 360.0})
        if (std::fabs(d - dAt) < dAngleTolerance)
            return true;
    return false;
}

void CRSectionView::vDrawWalls(CKapDoc* pDoc)
{
    vSetLayer(kvsectionview::IDS_LAYER_WALLS, 7);
    CRWallAr* pWalls = pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
        if (pWall == nullptr)
            continue;
        CGPointArrayArray aPolygons;
        pWall->vGetSectionPolygons(m_line.m_ptStart, m_line.m_ptEnd, aPolygons);
        for (INT_PTR k = 0; k < aPolygons.GetSize(); ++k)
            vOutline(*aPolygons[k]);
    }
}

void CRSectionView::vDrawRoofSurfaces(CKapDoc* pDoc)
{
    vSetLayer(kvsectionview::IDS_LAYER_WALLS, 7);
    vSetLayer(kvsectionview::IDS_LAYER_PLANE, 5);
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    // Each roof surface draws itself through this view, so its lines get the same clipping and
    // target as the walls. Collected objects of other types are skipped.
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
        if (auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]))
            pSurface->vAddToSection(*this);
}

void CRSectionView::vDrawTrussCrossings(CKapDoc* pDoc)
{
    auto* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
        if (auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i)))
            pTruss->vDrawSectionCut(pDoc, *this);
}

void CRSectionView::vDrawMembers(const CObArray& aMembers)
{
    for (INT_PTR i = 0; i < aMembers.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aMembers[i]);
        if (pTruss == nullptr || !bShowsMember(pTruss))
            continue;
        pTruss->vDrawInSection(*this);
        CRCassette* pCassette = nullptr;
        // A joist of this family with no active view or no cassette shown leaves pCassette null
        // and so falls back to the project's braces.
        if (pTruss->m_Type.m_nFamily == kvsectionview::nFamilyCassetteJoist)
            if (CKapView* pView = pGetActiveKapView())
                pCassette = pView->pGetCassette();
        // Strongback bridging belongs to no cassette: its section on the
        // trusses it passes shows only when the project's own braces draw
        // for each member. A joist of the cassette shown takes that
        // cassette's braces instead, so that none draws twice.
        if (pCassette != nullptr)
            vDrawCassetteBraces(*pCassette, pTruss);
        else if (CKapDoc* pDoc = pGetActiveDoc())
            vDrawBraces(*pDoc->pGetBraceAr(), pTruss);
    }
}

void CRSectionView::vDrawBraces(const CObArray& aBraces, CRTruss* pMember)
{
    for (INT_PTR i = 0; i < aBraces.GetSize(); ++i)
        if (auto* pBrace = dynamic_cast<CRBrace*>(aBraces.GetAt(i)))
            pBrace->vDrawInSection(*this, pMember);
}

void CRSectionView::vDrawCassetteBraces(const CRCassette& cassette, CRTruss* pMember)
{
    vDrawBraces(cassette.m_arBraces, pMember);
}

void CRSectionView::vDrawDecking(CKapDoc* pDoc)
{
    vSetLayer(kvsectionview::IDS_LAYER_DECKING, 7);
    CRObAr* pComponents = pDoc->pGetDeckingComponentAr();
    for (INT_PTR i = 0; i < pComponents->GetSize(); ++i)
        if (auto* pComponent = dynamic_cast<CRDeckingComponent*>(pComponents->GetAt(i)))
            pComponent->vDrawSection(*this);
}

void CRSectionView::vDrawSectionName(const CGPoint& ptName)
{
    if (m_strMark.IsEmpty())
        return;
    vSetLayer(kvsectionview::IDS_LAYER_SECTION_NAME, 7);
    const UINT nOld = nSetTextAlign(TA_LEFT | TA_BASELINE);
    CString strName;
    // The mark "A" gives "A - A".
    strName.Format("%s - %s", (LPCTSTR)m_strMark, (LPCTSTR)m_strMark);
    vText(strName, kvsectionview::dNameHeight, ptName);
    nSetTextAlign(nOld);
}

void CRRoofSection::vSetDxfFont(CRDrawContext* pContext)
{
    if (pContext == nullptr)
        return;
    const CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM);
    // DXF2.INI takes precedence over DXF.INI. When neither names a font, the context keeps its
    // present text style.
    CString strFont = strGetProfileString("GENERAL", "FONT", "", strFolder + "\\DXF2.INI");
    if (strFont.IsEmpty())
        strFont = strGetProfileString("GENERAL", "FONT", "", strFolder + "\\DXF.INI");
    if (!strFont.IsEmpty())
        pContext->vSetTextStyle(strFont);
}

void CRRoofSection::GetDxfExtents(CKapDoc* pDoc, CGPoint& ptName) const
{
    using kvsectionview::dSectionSingle;
    CGRect rcArea;
    pDoc->GetAreaRect(rcArea);
    const double dLength = CGLine(m_ptStart, m_ptEnd).dLength2D();
    vDXFSetExtents(dSectionSingle(0.0), dSectionSingle(rcArea.bottom), dSectionSingle(dLength), dSectionSingle(rcArea.top));
    double y = pDoc->dGetCommonReal(kvsectionview::nCommonNameHeight);
    // Keeps the name from falling below the cut: with a common value of -2 and a lower limit of
    // 1.5 in use, it goes to 1.5. For a section of length 10 its x is 5.
    if (m_Clip.m_bUseLower && m_Clip.m_dLower > y)
        y = m_Clip.m_dLower;
    ptName = CGPoint(dLength / 2.0, y, 0.0);
}

void CRRoofSection::vWriteSectionView(CKapDoc* pDoc, const CString& strFile, const CObArray& aMembers,
                                      CRDrawContext* pContext, CRModelViewPort* pViewPort)
{
    using namespace kvsectionview;
    if (pDoc == nullptr)
        return;
    // The viewport branch ends here: it opens no file, ignores strFile and leaves the show mode
    // and the view's screen output alone.
    if (pViewPort != nullptr)
    {
        vDrawCutIntoViewPort(*this, pDoc, aMembers, pContext, pViewPort);
        return;
    }
    CKapView* pView = pGetActiveKapView();
    CKapDC dc(FALSE);
    CKapChildFrame* pFrame = pActiveChildFrame(pView);
    CRShowMode* pMode = pFrame != nullptr ? pFrame->pGetShowMode() : nullptr;
    // Section coordinates go to the file as they are: the view's scale for
    // text sizes, none of its placement or turn.
    CRViewTransform sectionTransform;
    // A copy, so that the resets below do not move the view on the screen.
    if (pView != nullptr)
        sectionTransform = pView->transform;
    sectionTransform.ptOrigin = CGPoint(0.0, 0.0, 0.0);
    sectionTransform.dAngle = 0.0;
    sectionTransform.dFactor = 1.0;
    sectionTransform.ptOffset = POINT{0, 0};
    // Comes after dc and sectionTransform, whose addresses the context is given, so that it is
    // destroyed before them.
    std::unique_ptr<CRDrawContext> pOwnContext;
    if (pContext == nullptr)
    {
        if (pView == nullptr)
            return;
        pOwnContext = std::make_unique<CRDrawContext>(&dc, &sectionTransform, pMode, CRDrawContext::OUTPUT_DXF);
        pContext = pOwnContext.get();
        // Section coordinates lie anywhere: nothing is cut at the window.
        pContext->vSetClipRect(CGRect(-1e300, 1e300, 1e300, -1e300));
        pContext->vSetClipping(false);
    }
    CRSectionView section(*this, pContext, &dc);
    vSetDxfFont(pContext);
    CFont font;
    CFont* pOldFont = nullptr;
    if (const CRViewTransform* pTransform = pContext->pGetTransform())
    {
        vCreateDrawFontByIndex(&dc, *pTransform, dWorldToPaper(dFontHeight, *pTransform), 0.0, 0, FW_NORMAL,
                               nFontEntry, font);
        pOldFont = dc.SelectObject(&font);
    }

    // Remembers whether the show mode was changed here, because only then may vRestore be called
    // on it.
    const bool bApplied = pMode != nullptr && pMode->vSetFromDxfIni();
    std::optional<CGLocale> locale;
    std::optional<CWaitCursor> wait;
    if (pFrame != nullptr)
    {
        locale.emplace(LOCALE_USER_DEFAULT);
        // Numbers in a DXF file need a decimal point, so this is set before the file is opened and
        // written; a user's locale may have a comma.
        locale->vSet(LOCALE_SDECIMAL, ".");
        wait.emplace();
    }
    // Serves the failed open only. The normal path below restores the mode and the font itself, so
    // a new piece of state to undo needs adding in both places.
    auto vFinish = [&]() {
        if (bApplied)
            pMode->vRestore();
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
    };
    if (!bDXFOpen(strFile, 1))
    {
        vFinish();
        return;
    }
    CGPoint ptName;
    // Does two jobs: it passes the drawing's extents to the DXF writer and yields the position
    // that vDrawSectionName uses at the end.
    GetDxfExtents(pDoc, ptName);
    vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
    // The objects draw for the DXF file while the view's screen drawing waits.
    if (pView != nullptr)
        pView->bScreenOutput = 0;
    pContext->iSetLineType(0, 0.0, 0.0, 0.0, false);
    section.vDrawWalls(pDoc);
    section.vDrawRoofSurfaces(pDoc);
    section.vDrawTrussCrossings(pDoc);
    section.vDrawMembers(aMembers);
    section.vDrawDecking(pDoc);
    section.vDrawSectionName(ptName);
    if (bApplied)
        pMode->vRestore();
    vDXFClose();
    // Screen output was switched off before the drawing began, so a return added between the two
    // places would leave the view without it.
    if (pView != nullptr)
        pView->bScreenOutput = 1;
    // font was declared after dc and is destroyed first, so it must be deselected by then.
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}

void CRRoofSection::vDrawInViewPort(CKapDoc* pDoc, const CObArray& aMembers, CRDrawContext* pContext,
                                    CRModelViewPort* pViewPort)
{
    // The file name can be empty because the viewport branch does not use it. pViewPort must not
    // be null, or the call would take the DXF branch with that empty name.
    vWriteSectionView(pDoc, CString(), aMembers, pContext, pViewPort);
}

CString CRRoofSection::strGetDxfCommandLine(const CString& strProgram, const CString& strFile)
{
    CString strLanguage;
    strLanguage.LoadString(kvsectionview::IDS_DXF_LANGUAGE);
    // A temporary folder with a blank in its name would split the file name
    // into two arguments; such a name goes in quotation marks.
    return strProgram + " " + strQuoteIfBlank(strFile) + " /LANG=" + strLanguage + " /NOBACKGROUND" + strGetIniSwitches();
}

bool CRRoofSection::vOpenInDxfProgram(const CString& strFile)
{
    // One character more than the length passed on, and zeroed, so the text stays terminated even
    // when the entry fills it.
    char szProgram[kvsectionview::nProgramLength + 1] = {};
    nGetProfileString("DXF", "Prog", "", szProgram, kvsectionview::nProgramLength, strGetConvIniPath());
    const CString strProgram(szProgram);
    if (strProgram.IsEmpty())
        return false;
    // WinExec reports success with a value above 31; lower values are error codes.
    return WinExec(strGetDxfCommandLine(strProgram, strFile), SW_SHOWNORMAL) > 31;
}

void CRRoofSection::vExportSection(const CObArray& aMembers)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CString strName = kvsectionview::strUniqueTempName();
    if (strName.IsEmpty())
        return;
    const CString strFile = strName + ".dxf";
    vWriteSectionView(pDoc, strFile, aMembers, nullptr);
    // vWriteSectionView returns no result, so the file's existence tells whether it was written.
    // The test works because strUniqueTempName chose a name that had no file yet.
    if (GetFileAttributes(strFile) == INVALID_FILE_ATTRIBUTES)
        return;
    vOpenInDxfProgram(strFile);
}
