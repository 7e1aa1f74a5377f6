// The plan as a DXF drawing and as an enhanced metafile: both draw through
// the document's passes, the DXF export with its own display settings and
// layer names.
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"

#include "core/GRect.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "kapdxf/DxfExports.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/win32/WinLocale.h"
#include "project/SettingsResolver.h"
#include "runtime/Locale.h"
#include "runtime/Profile.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"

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
};
enum
{
    OUTPUT_DXF = 4,
    OUTPUT_METAFILE = 9,
};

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
    CClientDC dc(pView);
    pView->OnPrepareDC(&dc, nullptr);
    CRDrawContext context(&dc, pView, kvdocdxf::OUTPUT_DXF);
    // Without a clip rectangle the whole layout goes out: circles test the
    // clip rectangle even with clipping off, so it must not stay the window.
    context.vSetClipRect(pClip != nullptr ? *pClip : CGRect(-1e300, 1e300, 1e300, -1e300));
    context.vSetClipping(pClip != nullptr);
    const CString strFont = kvdocdxf::strGetDxfFont();
    if (!strFont.IsEmpty())
        context.vSetTextStyle(strFont);

    auto* pFrame = dynamic_cast<CKapChildFrame*>(pView->GetParentFrame());
    CRShowMode* pMode = pFrame != nullptr ? pFrame->pGetShowMode() : nullptr;
    if (pMode == nullptr)
        return;
    const bool bApplied = pMode->vSetFromDxfIni();

    CGLocale locale(LOCALE_USER_DEFAULT);
    locale.vSet(LOCALE_SDECIMAL, ".");
    CWaitCursor wait;
    if (!bDXFOpen(strPath, nVersion))
    {
        if (bApplied)
            pMode->vRestore();
        return;
    }
    CGRect rcArea;
    GetAreaRect(rcArea);
    vDXFSetExtents(kvdocdxf::dSingle(rcArea.left), kvdocdxf::dSingle(rcArea.bottom), kvdocdxf::dSingle(rcArea.right),
                   kvdocdxf::dSingle(rcArea.top));
    vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
    pView->bScreenOutput = 0;
    kvdocdxf::vSuppressSelection(this, true);

    const int nOut = kvdocdxf::OUTPUT_DXF;
    vDrawWalls(&dc, &context, nOut, 0);
    for (int nKind : {1, 2, 4, 8})
        vDrawTrusses(&dc, &context, nOut, nKind);
    vDrawBraces(&dc, &context, nOut, 0);
    vDrawPlywoodBraces(&dc, &context, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_PLANE);
    vDrawPlanes(&dc, &context, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_MEASURES);
    vDrawDimensionLines(&dc, &context, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_TRUSSMARKS);
    vDrawGroupmarks(&dc, &context, nOut, 0);
    vDrawTrusses(&dc, &context, nOut, 3);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_METALWORK);
    vDrawTrusses(&dc, &context, nOut, 6);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_CASSETTE);
    vDrawCassettes(&dc, &context, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_DECKING);
    vDrawDeckingBoundaries(&dc, &context, nOut, 0);
    vDrawDeckingComponents(&dc, &context, nOut, 0);
    vDrawViewPorts(&dc, &context, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_LINE);
    vDrawDrawingObjects(&dc, &context, nOut, 0);
    vSetDxfLayerName(kvdocdxf::IDS_LAYER_TEXT);
    vDrawTexts(&dc, &context, nOut, 0);
    vDrawRichTexts(&dc, &context, nOut);

    if (bApplied)
        pMode->vRestore();
    vDXFClose();
    pView->bScreenOutput = 1;
    kvdocdxf::vSuppressSelection(this, false);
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
        else if (nPictureKind != 1)
        {
            vDrawWalls(&dc, &context, nOut, 2);
            for (int nKind : {1, 2, 8})
                vDrawTrusses(&dc, &context, nOut, nKind);
            vDrawPlanes(&dc, &context, nOut, 1);
        }
        // A picture of kind 1 is the first listed truss's design picture,
        // which the truss picture class draws; it is not built yet.
    }
    return dc.CloseEnhanced();
}

void CKapDoc::vExportMetafileFile(const CString& strPath)
{
    if (HENHMETAFILE hMeta = hExportMetafile(true, strPath, false, 0))
        DeleteEnhMetaFile(hMeta);
}
