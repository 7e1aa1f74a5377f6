// The plan as a DXF drawing and as an enhanced metafile: both draw through
// the document's passes, the DXF export with its own display settings and
// layer names.
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"

#include "app/KapApp.h"
#include "bracing/RBrace.h"
#include "core/GRect.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "drawing/RRichText.h"
#include "drawing/RText.h"
#include "drawing/RShowMode.h"
#include "floor/RCassette.h"
#include "kapdxf/DxfExports.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinLocale.h"
#include "printing/CassetteLists.h"
#include "project/SettingsResolver.h"
#include "runtime/Locale.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPicture.h"
#include "trussedit/RListForm.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"

namespace kvdocdxf
{
enum : UINT
{
    IDS_LAYER_PLANE = 62596,
    IDS_LAYER_MEASURES = 62598,
    IDS_LAYER_TRUSSMARKS = 64628,
    IDS_LAYER_METALWORK = 64540,
    IDS_LAYER_CASSETTE = 62120,
    IDS_LAYER_DECKING = 62140,
    IDS_LAYER_LINE = 62601,
    IDS_LAYER_TEXT = 62602,
    IDS_LAYER_PROFILES = 61874,
};
enum : WORD
{
    TYPE_TRUSS = 4,
    TYPE_MLINE = 5,
    TYPE_BRACE = 11,
    TYPE_CASSETTE = 20,
};
enum
{
    OUTPUT_DXF = 4,
    OUTPUT_METAFILE = 9,
};
// The project's default text height.
constexpr int REAL_TEXT_HEIGHT = 16;

double dSingle(double d) { return double(float(d)); }

// "FONT" of "DXF2.INI", else of "DXF.INI", both in the system folder.
CString strGetDxfFont()
{
    const CString strFolder = strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_SYSTEM);
    CString strFont = strGetProfileString("GENERAL", "FONT", "", strFolder + "\\DXF2.INI");
    if (strFont.IsEmpty())
        strFont = strGetProfileString("GENERAL", "FONT", "", strFolder + "\\DXF.INI");
    return strFont.Left(50);
}

// Selected objects stay out of an export: the passes skip suppressed ones.
void vSuppressSelection(CKapDoc* pDoc, bool bSuppress)
{
    CRSelAr* pSelection = pDoc->pGetSelection();
    if (pSelection == nullptr)
        return;
    for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(pSelection->GetAt(i)))
            pObject->m_bDrawSuppressed = bSuppress ? 1 : 0;
}

// The view of the active project window, for a document that has one.
CKapView* pGetExportView(CKapDoc* pDoc)
{
    CKapView* pView = pGetActiveKapView();
    if (pView != nullptr && pView->GetDocument() == pDoc)
        return pView;
    return pDoc->pGetFirstKapView();
}
// A cassette drawing's choices in the application INI file.
int nCassetteOption(LPCTSTR pszKey)
{
    return iGetProfileInt("Export", pszKey, 0, CKapApp::strGetIniPath(TRUE));
}

// A project exported right after it opened has not been measured yet; a CAD
// program's zoom to fit needs extents that hold the drawing, not the
// infinite ones of an empty area. Measured on the view's own mapping,
// before the export puts its own in place.
void vMeasureUnsetArea(CKapDoc* pDoc, CKapView* pView)
{
    CGRect rcArea;
    pDoc->GetAreaRect(rcArea);
    if (rcArea.left > rcArea.right && rcArea.bottom > rcArea.top)
        pView->vMeasureExtents(pDoc->m_rcArea);
}

// The mapping the objects draw through while they go to a DXF file. A CAD
// user measures, layers and overlays the drawing, so it holds the model's
// own millimetres about the model's origin, unturned, whatever the window
// shows. One logical unit per millimetre: what the objects measure on the
// device (the width and height of a text, which place it) then never
// follows the window's zoom or size either. The drawing scale, which sizes
// texts and symbols, stays the view's.
class CDxfMapping
{
public:
    explicit CDxfMapping(CKapView* pView)
        : m_pView(pView), m_pPrevious(pView->pCurTransform),
          m_mapping(pView->pCurTransform != nullptr ? *pView->pCurTransform : CRViewTransform())
    {
        m_mapping.dScaleX = 1.0;
        m_mapping.dFactor = 1.0;
        m_mapping.ptOrigin = CGPoint(0.0, 0.0, 0.0);
        m_mapping.ptOffset = POINT {0, 0};
        m_mapping.dAngle = 0.0;
        pView->pCurTransform = &m_mapping;
    }
    ~CDxfMapping() { m_pView->pCurTransform = m_pPrevious; }
    CDxfMapping(const CDxfMapping&) = delete;
    CDxfMapping& operator=(const CDxfMapping&) = delete;

private:
    CKapView* m_pView;
    CRViewTransform* m_pPrevious;
    CRViewTransform m_mapping;
};

// The set-up every DXF export of the document shares: a drawing context over
// the active view with the DXF font, the window's display flags as the DXF
// settings want them, "." as decimal separator, the file opened with the
// extents of the layout, the selection kept out of it. The destructor gives
// all of it back and writes the file.
class CDxfExportRun
{
public:
    CDxfExportRun(CKapDoc* pDoc, CKapView* pView, const CGRect* pClip)
        : m_pDoc(pDoc), m_pView(pView), m_dc(pView), m_mapping(pView),
          m_context(pPrepared(m_dc, pView), pView, OUTPUT_DXF),
          m_locale(LOCALE_USER_DEFAULT)
    {
        // Without a clip rectangle the whole layout goes out: circles test the
        // clip rectangle even with clipping off, so it must not stay the window.
        m_context.vSetClipRect(pClip != nullptr ? *pClip : CGRect(-1e300, 1e300, 1e300, -1e300));
        m_context.vSetClipping(pClip != nullptr);
        const CString strFont = strGetDxfFont();
        if (!strFont.IsEmpty())
            m_context.vSetTextStyle(strFont);
    }
    ~CDxfExportRun()
    {
        if (m_bApplied)
            m_pMode->vRestore();
        if (!m_bOpen)
            return;
        // The file is written here; one that cannot be written (a full disk)
        // is given up, the old file stays, and the user is told why.
        if (!m_strWhy.IsEmpty())
            vDXFAbandon();
        else
            vDraw([] { vDXFClose(); });
        m_pView->bScreenOutput = 1;
        vSuppressSelection(m_pDoc, false);
        if (!m_strWhy.IsEmpty())
            AfxMessageBox(m_strWhy, MB_OK | MB_ICONEXCLAMATION);
    }
    // Runs drawing passes; the first write that fails ends the drawing.
    template <class F> void vDraw(F fPasses)
    {
        if (!m_strWhy.IsEmpty())
            return;
        try
        {
            fPasses();
        }
        catch (CException* e)
        {
            m_strWhy = CFileException::KvMessageOf(e, m_strPath);
            e->Delete();
        }
    }
    CDxfExportRun(const CDxfExportRun&) = delete;
    CDxfExportRun& operator=(const CDxfExportRun&) = delete;

    // False, and nothing written, without a project window or when the file
    // cannot be made.
    bool bOpen(const CString& strPath, int nVersion)
    {
        auto* pFrame = dynamic_cast<CKapChildFrame*>(m_pView->GetParentFrame());
        m_pMode = pFrame != nullptr ? pFrame->pGetShowMode() : nullptr;
        if (m_pMode == nullptr)
            return false;
        m_bApplied = m_pMode->vSetFromDxfIni();
        m_locale.vSet(LOCALE_SDECIMAL, ".");
        m_strPath = strPath;
        if (!bDXFOpen(strPath, nVersion))
        {
            // A drawing that cannot be written is never a silent nothing.
            AfxMessageBox(CFileException::KvMessageForLastError(strPath), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        m_bOpen = true;
        CGRect rcArea;
        m_pDoc->GetAreaRect(rcArea);
        vDXFSetExtents(dSingle(rcArea.left), dSingle(rcArea.bottom), dSingle(rcArea.right), dSingle(rcArea.top));
        vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
        m_pView->bScreenOutput = 0;
        vSuppressSelection(m_pDoc, true);
        return true;
    }
    CDC* pDC() { return &m_dc; }
    CRDrawContext* pContext() { return &m_context; }

private:
    static CDC* pPrepared(CClientDC& dc, CKapView* pView)
    {
        pView->OnPrepareDC(&dc, nullptr);
        // Nothing reaches the device; texts are measured on it. In 0.1 mm
        // their extents are the same whatever the window's size.
        dc.SetMapMode(MM_LOMETRIC);
        return &dc;
    }
    CKapDoc* m_pDoc;
    CKapView* m_pView;
    CClientDC m_dc;
    CDxfMapping m_mapping;
    CRDrawContext m_context;
    CGLocale m_locale;
    CWaitCursor m_wait;
    CRShowMode* m_pMode = nullptr;
    bool m_bApplied = false;
    bool m_bOpen = false;
    CString m_strPath;
    CString m_strWhy; // the first write that failed, told at the end
};
} // namespace kvdocdxf

void CKapDoc::vSetDxfLayerName(UINT nStringId)
{
    CString strName;
    strName.LoadString(nStringId);
    m_strDxfLayer = strName;
}

void CKapDoc::vExportDxf(const CString& strPath, int nVersion, const CGRect* pClip)
{
    CKapView* pView = kvdocdxf::pGetExportView(this);
    if (pView == nullptr)
        return;
    kvdocdxf::vMeasureUnsetArea(this, pView);
    kvdocdxf::CDxfExportRun run(this, pView, pClip);
    if (!run.bOpen(strPath, nVersion))
        return;
    run.vDraw([&] { vDrawDxfPasses(run.pDC(), run.pContext()); });
}

void CKapDoc::vDrawDxfPasses(CDC* pDC, CRDrawContext* pContext)
{
    const int nOut = kvdocdxf::OUTPUT_DXF;
    vDrawWalls(pDC, pContext, nOut, 0);
    for (int nKind : {1, 2, 4, 8})
        vDrawTrusses(pDC, pContext, nOut, nKind);
    vDrawBraces(pDC, pContext, nOut, 0);
    vDrawPlywoodBraces(pDC, pContext, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_PLANE);
    vDrawPlanes(pDC, pContext, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_MEASURES);
    vDrawDimensionLines(pDC, pContext, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_TRUSSMARKS);
    vDrawGroupmarks(pDC, pContext, nOut, 0);
    vDrawTrusses(pDC, pContext, nOut, 3);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_METALWORK);
    vDrawTrusses(pDC, pContext, nOut, 6);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_CASSETTE);
    vDrawCassettes(pDC, pContext, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_DECKING);
    vDrawDeckingBoundaries(pDC, pContext, nOut, 0);
    vDrawDeckingComponents(pDC, pContext, nOut, 0);
    vDrawViewPorts(pDC, pContext, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_LINE);
    vDrawDrawingLists(pDC, pContext, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_TEXT);
    vDrawTexts(pDC, pContext, nOut, 0);
    vDrawRichTexts(pDC, pContext, nOut);
}

void CKapDoc::vExportCassetteDxf(CRCassette* pCassette, const CString& strPath, int nVersion)
{
    using namespace kvdocdxf;
    CKapView* pView = pGetExportView(this);
    if (pCassette == nullptr || pView == nullptr)
        return;
    CObArray aObjects;
    vGetCassettePrintObjects(pCassette, aObjects);
    CObArray aCassettes, aLines, aBraces;
    CRTrussAr aTrusses;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(aObjects[i]);
        if (pObject == nullptr)
            continue;
        if (pObject->nIsType(TYPE_CASSETTE))
            aCassettes.Add(pObject);
        else if (pObject->nIsType(TYPE_TRUSS))
            aTrusses.Add(pObject);
        else if (pObject->nIsType(TYPE_MLINE))
            aLines.Add(pObject);
        else if (pObject->nIsType(TYPE_BRACE))
            aBraces.Add(pObject);
    }
    // The cassette's own dimension lines are made for this drawing only.
    CObArray aOwnLines;
    vMeasureUnsetArea(this, pView);
    {
        CDxfExportRun run(this, pView, nullptr);
        if (!run.bOpen(strPath, nVersion))
            return;
        CDC* pDC = run.pDC();
        CRDrawContext* pContext = run.pContext();
        run.vDraw([&] {
            const int nOut = OUTPUT_DXF;
            for (int nKind : {1, 2, 4, 8})
                vDrawTrussesIn(aTrusses, pDC, pContext, nOut, nKind);
            if (nCassetteOption("CassettesIncludeDim") != 0)
            {
                CForcedDocScope forced(this);
                nCollectDimLinesOf(aObjects, aLines);
                pCassette->vAddDimensions(aOwnLines, 0, GUID{}, nullptr);
                aLines.Append(aOwnLines);
            }
            vSetDxfLayerName(IDS_LAYER_MEASURES);
            vDrawMLinesIn(aLines, pDC, pContext, nOut, 0);
            vDrawBracesIn(aBraces, pDC, pContext, nOut, 0);
            vDrawPlywoodBracesIn(aBraces, pDC, pContext, nOut, 0);
            vDrawTrussesIn(aTrusses, pDC, pContext, nOut, 3);
            vSetDxfLayerName(IDS_LAYER_METALWORK);
            vDrawTrussesIn(aTrusses, pDC, pContext, nOut, 6);
            vSetDxfLayerName(IDS_LAYER_CASSETTE);
            vDrawCassettesIn(aCassettes, pDC, pContext, nOut, 0);

            CObArray aExtentOf;
            aExtentOf.Append(aObjects);
            aExtentOf.Append(aLines);
            CGPoint ptNearest;
            double dDistance = 0.0, dMinX = 0.0, dMinY = 0.0, dMaxX = 0.0, dMaxY = 0.0;
            if (!bGetNearestExtentCorner(aExtentOf, CGPoint(), ptNearest, dDistance, &dMinX, &dMinY, &dMaxX, &dMaxY))
                return;
            if (nCassetteOption("CassettesIncludeProfiles") != 0)
            {
                vSetDxfLayerName(IDS_LAYER_PROFILES);
                vDrawJoistProfiles(pDC, pContext, aTrusses, aBraces, CGPoint(dMinX, dMinY, 0.0));
            }
            if (nCassetteOption("CassettesIncludeInfo") != 0)
                vDrawCassetteInfoText(aCassettes, CGPoint(dMaxX + 500.0, dMaxY, 0.0), pDC, pContext);
        });
    }
    for (INT_PTR i = 0; i < aOwnLines.GetSize(); ++i)
        delete aOwnLines[i];
}

void CKapDoc::vDrawCassetteInfoText(const CObArray& aCassettes, const CGPoint& ptAt, CDC* pDC, CRDrawContext* pContext)
{
    // Drawn on whatever layer the drawing is on by now: the text belongs to
    // the panel it describes.
    CRText text;
    text.strText = strGetCassetteInfoText(this, aCassettes);
    text.Pnt = ptAt;
    text.dHeight = m_common.dGetReal(kvdocdxf::REAL_TEXT_HEIGHT);
    text.strFont = "Courier New";
    RichText rich;
    rich.vSetFromText(text);
    CObArray aRich;
    aRich.Add(&rich);
    vDrawRichTextPass(aRich, pDC, pContext, kvdocdxf::OUTPUT_DXF);
}

void CKapDoc::vDrawJoistProfiles(CDC* pDC, CRDrawContext* pContext, const CObArray& aTrusses, const CObArray& aBraces,
                                 const CGPoint& ptStart)
{
    // One profile per mark, in the order of the design names.
    CObArray aListed;
    aListed.Append(aTrusses);
    vSortTrussesByZqpName(aListed);
    vRemoveDuplicateMarks(aListed);
    CGPoint pt(ptStart.x, ptStart.y - 700.0, 0.0);
    for (INT_PTR i = 0; i < aListed.GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(aListed[i]);
        if (pTruss == nullptr || pTruss->m_Type.m_nFamily != 8)
            continue;
        pTruss->vDrawJoistProfile(pDC, pContext, pt, aBraces);
        pt.y -= 200.0;
    }
}

HENHMETAFILE CKapDoc::hExportMetafile(bool bToFile, const CString& strPath, bool bPicture, int nPictureKind)
{
    CKapView* pView = kvdocdxf::pGetExportView(this);
    if (pView == nullptr || dynamic_cast<CKapChildFrame*>(pView->GetParentFrame()) == nullptr)
        return nullptr;
    CClientDC dcView(pView);
    CMetaFileDC dc;
    if (!dc.CreateEnhanced(&dcView, bToFile ? (LPCTSTR)strPath : nullptr, nullptr, nullptr))
        return nullptr;
    dc.SetMapMode(MM_LOMETRIC);
    {
        CRDrawContext context(&dc, pView, kvdocdxf::OUTPUT_METAFILE);
        context.vSetClipRect(CGRect(-10000000.0, 10000000.0, 10000000.0, -10000000.0));
        const int nOut = kvdocdxf::OUTPUT_METAFILE;
        if (!bPicture)
            pView->vDrawForOutput(&dc, &context, nOut);
        else if (nPictureKind == 1)
            vDrawFirstListedTrussPicture(&dc, pView);
        else
        {
            vDrawWalls(&dc, &context, nOut, 2);
            for (int nKind : {1, 2, 8})
                vDrawTrusses(&dc, &context, nOut, nKind);
            vDrawPlanes(&dc, &context, nOut, 1);
        }
    }
    return dc.CloseEnhanced();
}

void CKapDoc::vDrawFirstListedTrussPicture(CDC* pDC, CKapView* pView)
{
    auto* pFrame = dynamic_cast<CKapChildFrame*>(pView->GetParentFrame());
    CRListForm* pList = pFrame != nullptr ? pFrame->pGetListForm() : nullptr;
    if (pList == nullptr)
        return;
    CStringArray aNames;
    pList->vGetLeafTexts(aNames);
    if (aNames.GetSize() == 0)
        return;
    // Only the first name counts: a preview shows what the list starts with.
    CObArray aMarked;
    vGetTrussesByMark(*pGetAllTrussAr(), aNames[0], aMarked);
    auto* pTruss = aMarked.GetSize() > 0 ? dynamic_cast<CRTruss*>(aMarked[0]) : nullptr;
    if (pTruss == nullptr || !pTruss->bHasDesignFile())
        return;
    CRTrussPicture picture;
    picture.pDoc = this;
    picture.vSetTruss(pTruss);
    picture.vDraw(pDC, CRect(0, 0, -200, -200));
}

void CKapDoc::vExportMetafileFile(const CString& strPath)
{
    if (HENHMETAFILE hMeta = hExportMetafile(true, strPath, false, 0))
        DeleteEnhMetaFile(hMeta);
    // Without a plan window nothing is drawn; with one, a picture that could
    // not be written says which file and why.
    else if (kvdocdxf::pGetExportView(this) != nullptr)
        AfxMessageBox(CFileException::KvMessageForLastError(strPath), MB_OK | MB_ICONEXCLAMATION);
}
