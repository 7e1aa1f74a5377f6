/*
 * Draws the 3D scene in two passes, first the model and then the highlighted selection over it,
 * and keeps the OpenGL setup both depend on. m_bHighlight tells the filters which pass is running,
 * and together with the application's selection mode it decides which objects take part. Outside
 * an export each pass is recorded in a display list and replayed until the lists are forgotten.
 * Forgetting only resets the slots; the deletion waits for a moment when OpenGL calls can be made.
 */
#include "view3d/RRenderer.h"

#include <cstdlib>

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/R3DDrawingObject.h"
#include "core/RSelAr.h"
#include "floor/RCassette.h"
#include "views/KapView.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxDoc.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxView.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLCalls.h"
#include "project/RLayers.h"
#include "project/RLightSettings.h"
#include "roof/RRoofPlane.h"
#include "roofgen/RAutoSurfaces.h"
#include "platform/win32/WinMisc.h"
#include "runtime/Profile.h"
#include "bracing/RBrace.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RChord.h"
#include "view3d/OpenGLView.h"
#include "trussedit/CollectSurfaces.h"
#include "view3d/RFaceDraw.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/RSceneExport.h"

namespace {

enum { nSelectNormal = 0, nSelectIsolated = 1, nSelectTruss = 2 };

int nSelectionMode()
{
    const CKapApp* pApp = pGetKapApp();
    // Without an application the result matches no mode, so the filters below let nothing through.
    return pApp != nullptr ? pApp->m_n3DSelectionMode : -1;
}

bool bIsTruss(const CObject* pObject) { return DYNAMIC_DOWNCAST(CRTruss, const_cast<CObject*>(pObject)) != nullptr; }

// Lighting and light 0 for one pass; off again on every exit.
class CLitPass
{
public:
    CLitPass()
    {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
    }
    ~CLitPass()
    {
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
    }
};

} // namespace

bool bArrayHasDrawable3D(const CObArray& aObjects)
{
    static const char* const s_apszClasses[] = {"CRWall",  "CRTruss",   "CRRoofSurface", "CRPlane",
                                                "CRBrace", "CRDeckingComponent", "CRCassette", "CRLoadArea",
                                                "CR3DDrawingObject"};
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i) {
        const CObject* pObject = aObjects.GetAt(i);
        if (pObject == nullptr)
            continue;
        for (const char* pszClass : s_apszClasses) {
            // Classes are looked up by name at run time, and a name that is not registered gives
            // null and is passed over.
            const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
            if (pClass != nullptr && pObject->IsKindOf(pClass))
                return true;
        }
    }
    return false;
}

CRRenderer::CRRenderer(CWnd* pView, CRShowMode* pShow, CRLayers* pLayers, void* pLayerContext)
    : m_pLight(pGetLightSettings()), m_pView(pView), m_pShow(pShow), m_pLayers(pLayers),
      m_pLayerContext(pLayerContext)
{
}

CRRenderer::~CRRenderer() { vDeleteWallTextures(); }

void CRRenderer::vRender(int nMode)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    vLoadTextures();
    vApplyCamera();
    vDrawModel(nMode, false);
    // The selection has to follow the model, because it draws without a depth test and lies over
    // whatever is already there.
    vDrawSelection(nMode, false);
    glPopMatrix();
    glFinish();
}

int CRRenderer::bResize(int cx, int cy)
{
    vSetupGLState(true);
    if (auto* pGLView = DYNAMIC_DOWNCAST(CGOpenGLView, m_pView))
        pGLView->vSetViewport(cx, cy);
    else
        glViewport(0, 0, cx, cy);
    vSetupProjection(cx, cy);
    vSetDefaultMaterial();
    vApplyModelOffset();
    return 1;
}

void CRRenderer::vSetupGLState(bool bSmooth)
{
    glShadeModel(GL_FLAT);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    // Normals are brought back to unit length after the matrices are applied; otherwise a scaled
    // view would change the brightness of lit faces.
    glEnable(GL_NORMALIZE);
    if (bSmooth && CKapApp::nGetOpenGLFatLines() != 0)
        glEnable(GL_LINE_SMOOTH);
    else
        glDisable(GL_LINE_SMOOTH);
}

// Both passes start with this, so a material left by the previous pass does not carry over. It
// also switches lighting on, which CLitPass turns off again when the pass ends.
void CRRenderer::vSetDefaultMaterial()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    if (m_pLight != nullptr)
        m_pLight->vSetLightColours();
    const GLfloat afDiffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat afAmbient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat afSpecular[4] = {0.75f, 0.75f, 0.75f, 0.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, afDiffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, afAmbient);
    glMaterialfv(GL_FRONT, GL_SPECULAR, afSpecular);
    glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
}

// Makes OpenGL calls, so it needs the context to be current. Where that is not certain,
// vForgetLists alone is enough, since the next vDrawModel does the deletion.
void CRRenderer::vInvalidateLists()
{
    vForgetLists();
    vDeleteForgottenLists();
}

void CRRenderer::vForgetLists()
{
    if (m_nListModel != nNoList || m_nListReduced != nNoList)
        m_bListsToDelete = true;
    // Empty slots make the next passes draw the objects afresh instead of replaying them.
    m_nListModel = m_nListReduced = m_nListSelection = nNoList;
}

void CRRenderer::vDeleteForgottenLists()
{
    if (!m_bListsToDelete)
        return;
    // Both fixed numbers are deleted even if only one was in use; OpenGL ignores numbers that have
    // no list.
    glDeleteLists((GLuint)nListModel, 1);
    glDeleteLists((GLuint)nListReduced, 1);
    m_bListsToDelete = false;
}

bool CRRenderer::bHasCachedList(int nMode) const
{
    if (nMode == nModeExport)
        return false;
    // Apart from the export, every mode other than the full one shares the reduced slot.
    return (nMode == nModeFull ? m_nListModel : m_nListReduced) != nNoList;
}

bool CRRenderer::bShow(int nFlag) const { return m_pShow != nullptr && m_pShow->uGetFlag(nFlag) != 0; }

short CRRenderer::nGetShowValue(int nFlag) const { return m_pShow != nullptr ? m_pShow->nGetFlag(nFlag) : 0; }

CKapDoc* CRRenderer::pGetDocument() const
{
    auto* pView = DYNAMIC_DOWNCAST(CView, m_pView);
    return pView != nullptr ? DYNAMIC_DOWNCAST(CKapDoc, pView->GetDocument()) : nullptr;
}

namespace {

constexpr int nDeckingTransparencySetting = 348;
// The drawing mode in which decking is drawn see-through.
enum { nModeSeeThrough = 1 };

// The renderer's own document, or the active one for a renderer without a view.
CKapDoc* pGetRendererDoc(const CRRenderer& renderer)
{
    CKapDoc* pDoc = renderer.pGetDocument();
    return pDoc != nullptr ? pDoc : pGetActiveDoc();
}

} // namespace

int CRRenderer::nGetReducedDetail(int nMode) const
{
    if (nMode != nModeSeeThrough)
        return 0;
    const CKapDoc* pDoc = pGetRendererDoc(*this);
    return pDoc != nullptr ? pDoc->nGetCommonInt(nDeckingTransparencySetting) : 0;
}

bool CRRenderer::bPassesLayer(CRObject* pObject) const
{
    if (pObject == nullptr)
        return false;
    const int nLayer = pObject->nGetLayer();
    // Without layers flag 26 alone decides. With them the flag passes every object that is not on
    // a background layer, and the rest depend on whether their layer is shown.
    if (m_pLayers == nullptr)
        return bShow(26);
    if (bShow(26) && !m_pLayers->bIsBackgroundLayer(nLayer))
        return true;
    return m_pLayers->bIsLayerShown(nLayer, (int)(intptr_t)m_pLayerContext);
}

// In normal mode the two passes split the objects between them, so each is drawn in one pass only.
// In isolated mode a selection with something drawable empties the model pass and leaves the
// selected objects to the highlight pass. In truss mode the highlight pass stays empty, and a
// selected truss hides the other trusses but no other kind of object.
bool CRRenderer::bPassesSelection(CObject* pObject) const
{
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pGetKapApp() == nullptr || pSelection == nullptr)
        return false;
    const bool bInSelection = bContains(*pSelection, pObject);
    switch (nSelectionMode()) {
    case nSelectNormal:
        return m_bHighlight ? bInSelection : !bInSelection;
    case nSelectIsolated:
        if (bArrayHasDrawable3D(*pSelection))
            return m_bHighlight && bInSelection;
        return !m_bHighlight;
    case nSelectTruss:
        if (m_bHighlight)
            return false;
        if (!bIsTruss(pObject))
            return true;
        // One selected truss is enough to restrict the trusses; with only walls selected, for
        // instance, all trusses still pass.
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (bIsTruss(pSelection->GetAt(i)))
                return bInSelection;
        return true;
    default:
        return false;
    }
}

// Follows the rules of bPassesSelection for a whole list at once, so a change to one usually
// belongs in the other too. Unlike there, basic trusses in the selection are left out in the
// isolated and truss modes.
void CRRenderer::vCollectPassTrusses(CObArray& aTrusses) const
{
    aTrusses.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pDoc == nullptr || pSelection == nullptr)
        return;
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    auto vAddAll = [&] {
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
            if (pTrusses->GetAt(i) != nullptr)
                aTrusses.Add(pTrusses->GetAt(i));
    };
    auto vAddSelected = [&] {
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i) {
            auto* pTruss = DYNAMIC_DOWNCAST(CRTruss, pSelection->GetAt(i));
            if (pTruss != nullptr && !pTruss->bIsBasicTruss())
                aTrusses.Add(pTruss);
        }
    };
    switch (nSelectionMode()) {
    case nSelectNormal:
        for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i) {
            CObject* pTruss = pTrusses->GetAt(i);
            if (pTruss != nullptr && bContains(*pSelection, pTruss) == m_bHighlight)
                aTrusses.Add(pTruss);
        }
        break;
    case nSelectIsolated:
        if (!bArrayHasDrawable3D(*pSelection)) {
            if (!m_bHighlight)
                vAddAll();
        } else if (m_bHighlight)
            vAddSelected();
        break;
    case nSelectTruss:
        if (m_bHighlight)
            break;
        vAddSelected();
        // This also covers a selection made up of basic trusses alone, which adds nothing above
        // and so shows the whole model.
        if (aTrusses.GetSize() == 0)
            vAddAll();
        break;
    default:
        break;
    }
}

void CRRenderer::vCollectPassBraces(CObArray& aBraces) const
{
    aBraces.RemoveAll();
    CKapDoc* pDoc = pGetActiveDoc();
    CRSelAr* pSelection = pDoc != nullptr ? pDoc->pGetSelection() : nullptr;
    if (pDoc == nullptr || pSelection == nullptr)
        return;
    CRObAr* pBraces = pDoc->pGetBraceAr();
    switch (nSelectionMode()) {
    case nSelectNormal:
        for (INT_PTR i = 0; i < pBraces->GetSize(); ++i) {
            CObject* pBrace = pBraces->GetAt(i);
            if (pBrace != nullptr && bContains(*pSelection, pBrace) == m_bHighlight)
                aBraces.Add(pBrace);
        }
        break;
    case nSelectIsolated:
    case nSelectTruss:
        for (INT_PTR i = 0; i < pSelection->GetSize(); ++i)
            if (DYNAMIC_DOWNCAST(CRBrace, pSelection->GetAt(i)) != nullptr)
                aBraces.Add(pSelection->GetAt(i));
        // When the selection holds no brace, all the braces of the document are taken.
        if (aBraces.GetSize() == 0)
            for (INT_PTR i = 0; i < pBraces->GetSize(); ++i)
                if (pBraces->GetAt(i) != nullptr)
                    aBraces.Add(pBraces->GetAt(i));
        break;
    default:
        break;
    }
}

void CRRenderer::vPumpMessages()
{
    const unsigned int nNow = GetTickCount();
    const long long nDiff = (long long)nNow - (long long)m_nLastPump;
    // The tick count wraps to zero after about 49.7 days. Going from 4294967000 to 500 gives a
    // large negative difference, and its absolute value still passes the one second test.
    if (std::llabs(nDiff) <= 1000)
        return;
    m_nLastPump = nNow;
    MSG msg;
    // The message stays in the queue for the normal loop; the call only shows Windows that the
    // thread still responds during a long drawing.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

// Without a document the extents gathered earlier are kept, and only the centre and size are
// worked out again.
void CRRenderer::vComputeExtents(CKapDoc* pDoc)
{
    if (pDoc != nullptr) {
        m_extent = CRExtent();
        auto vAdd = [&](CObArray* pArray) {
            for (INT_PTR i = 0; pArray != nullptr && i < pArray->GetSize(); ++i)
                if (auto* pObject = dynamic_cast<CRObject*>(pArray->GetAt(i)))
                    pObject->vUpdateExtents(m_extent);
        };
        vAdd(pDoc->pGetWallAr());
        vAdd(pDoc->pGetRoofPlaneAr());
        // Plain planes are drawn as the roof is, so they count too: a
        // project of planes alone would otherwise show nothing.
        vAdd(pDoc->pGetPlaneAr());
        vAdd(pDoc->pGetTrussAr());
        vAdd(pDoc->pGetDeckingComponentAr());
    }
    double adMin[3], adMax[3];
    const CRExtent& e = m_extent;
    // An axis without a limit falls back to 10000 either side of zero, so an empty model is
    // centred on the origin with a size of 20000.
    adMin[0] = e.m_xMin.bIsSet() ? e.m_xMin.GetValue() : -10000.0;
    adMax[0] = e.m_xMax.bIsSet() ? e.m_xMax.GetValue() : 10000.0;
    adMin[1] = e.m_yMin.bIsSet() ? e.m_yMin.GetValue() : -10000.0;
    adMax[1] = e.m_yMax.bIsSet() ? e.m_yMax.GetValue() : 10000.0;
    adMin[2] = e.m_zMin.bIsSet() ? e.m_zMin.GetValue() : -10000.0;
    adMax[2] = e.m_zMax.bIsSet() ? e.m_zMax.GetValue() : 10000.0;
    m_dModelSize = 0.0;
    for (int i = 0; i < 3; ++i) {
        m_adCentre[i] = (adMin[i] + adMax[i]) * 0.5;
        // The size is the longest side of the box, not its diagonal: sides of 12000, 8000 and 3000
        // give 12000.
        m_dModelSize = std::max(m_dModelSize, adMax[i] - adMin[i]);
    }
    // A model of one point keeps a size the camera can divide by.
    if (m_dModelSize <= 0.0)
        m_dModelSize = 1.0;
}

void CRRenderer::vDrawModel(int nMode, bool bPicking)
{
    // Must be set before anything is drawn, as the filters read it to tell the passes apart.
    m_bHighlight = false;
    vSetDefaultMaterial();
    // Lighting goes on before the list is replayed or begun, so it applies to both cases and is
    // not recorded in the list.
    CLitPass lit;
    // Old lists have to go before new ones are recorded, since the numbers are reused and a later
    // deletion would remove the fresh list.
    vDeleteForgottenLists();
    int& nSlot = nMode == nModeFull ? m_nListModel : m_nListReduced;
    if (nSlot != nNoList && nMode != nModeExport) {
        glCallList((GLuint)nSlot);
        return;
    }
    if (nMode == nModeFull)
        nSlot = nListModel;
    else if (nMode == nModeReduced)
        nSlot = nListReduced;
    const bool bList = nMode != nModeExport;
    // Records and draws in one go, so the first frame needs no separate replay.
    if (bList)
        glNewList((GLuint)nSlot, GL_COMPILE_AND_EXECUTE);
    // Closes the list on every way out, including the early return for a cassette. Being declared
    // after the lit pass it is destroyed first, so switching the lights off stays out of the list.
    struct CEndList
    {
        bool b;
        ~CEndList()
        {
            if (b)
                glEndList();
        }
    } endList{bList};
    vSetSceneTransform(m_adInverse);
    // Texture pairs left from an earlier drawing would otherwise be mixed with those of this one.
    vCollectorClear(pGetPolygonCollector());
    // A cassette chosen in a paper view is all the picture shows.
    if (CKapView* pPlan = pGetActiveKapView()) {
        if (auto* pPanel = dynamic_cast<CRCassette*>(pPlan->pGetSelectedPanelObject())) {
            vDrawPanelScene(pPanel, nMode);
            return;
        }
    }
    CObArray aOpaque, aTransparent;
    if (m_pLight != nullptr)
        vSetMaterial(m_pLight->m_afWall);
    vDrawWalls(nMode, bPicking);
    vSplitSurfaces(nMode, aOpaque, aTransparent);
    if (m_pLight != nullptr)
        vSetMaterial(m_pLight->m_afRoof);
    vDrawPlanes(nMode);
    vDrawRoofSurfaces(nMode, aOpaque);
    if (m_pLight != nullptr)
        vSetMaterial(m_pLight->m_afTruss);
    CRMetalWebMap& webs = GetModelWebMap();
    // The map outlives the call and is handed on from the trusses to the tabs and the sorted webs,
    // so entries of the previous drawing must go first.
    webs.vRemoveAll();
    vDrawTrusses(nMode, bPicking, webs);
    CKapDoc* pActive = pGetActiveDoc();
    const bool bNoWebTabs = pActive != nullptr && pActive->bGetCommonFlag(43);
    // An export without materials leaves out both the web tabs and the sorted webs.
    const bool bWebPasses = nMode != nModeExport || m_bExportMaterials;
    if (bWebPasses && !bNoWebTabs)
        vDrawWebTabs(webs, bShow(24), bShow(21), nMode);
    vDrawBracing(nMode);
    CObArray aOpaqueDecking, aTransparentDecking;
    // Decking is split so that its opaque part is in the depth buffer before the translucent part
    // is blended over the scene.
    vSplitDecking(aOpaqueDecking, aTransparentDecking);
    vDrawDecking(nMode, aOpaqueDecking);
    // The translucent kinds draw last, in the roof material.
    if (m_pLight != nullptr)
        vSetMaterial(m_pLight->m_afRoof);
    vDrawRoofSurfaces(nMode, aTransparent);
    vDrawCassettes(nMode);
    vDrawLoadAreas(nMode);
    vDraw3DObjects(nMode);
    vDrawDecking(nMode, aTransparentDecking);
    vDrawAtticRooms(nMode);
    if (bWebPasses)
        vDrawSortedWebs(webs, bShow(24), bShow(21), nMode);
}

void CRRenderer::vDrawSelection(int nMode, bool bPicking)
{
    m_bHighlight = true;
    // Resets the flag on every exit, including the replay of a stored list, so that later calls to
    // the filters see the model pass again.
    struct CEndHighlight
    {
        bool& b;
        ~CEndHighlight() { b = false; }
    } endHighlight{m_bHighlight};
    vSetDefaultMaterial();
    CLitPass lit;
    // One list serves all modes but the export, so the selection is not recorded again when the
    // mode changes.
    if (m_nListSelection != nNoList && nMode != nModeExport) {
        glCallList((GLuint)m_nListSelection);
        return;
    }
    const bool bList = nMode != nModeExport;
    if (bList) {
        m_nListSelection = nListSelection;
        glNewList((GLuint)m_nListSelection, GL_COMPILE_AND_EXECUTE);
    }
    // Lets the highlight show through parts of the model in front of it. The call comes after
    // glNewList and is therefore part of the recording.
    glDisable(GL_DEPTH_TEST);
    struct CRestore
    {
        bool bList;
        ~CRestore()
        {
            // The depth test comes back before the list is closed, so a replay restores it as
            // well.
            glEnable(GL_DEPTH_TEST);
            if (bList)
                glEndList();
        }
    } restore{bList};
    CKapDoc* pDoc = pGetActiveDoc();
    // Without a document the list is still closed by the guard, only with nothing drawn in it.
    if (pDoc == nullptr)
        return;
    vDrawWalls(nMode, bPicking);
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    vDrawRoofSurfaces(nMode, aSurfaces);
    // The selection has a map of its own, which leaves the webs collected for the model untouched.
    CRMetalWebMap& webs = GetSelectionWebMap();
    webs.vRemoveAll();
    vDrawTrusses(nMode, false, webs);
    // The highlight passes true here, where the model pass asks flags 24 and 21.
    vDrawWebTabs(webs, true, true, nMode);
    vDrawSortedWebs(webs, true, true, nMode);
    vDrawBracing(nMode);
    vDrawDecking(nMode, *pDoc->pGetDeckingComponentAr());
    vDrawCassettes(nMode);
    vDrawLoadAreas(nMode);
    vDraw3DObjects(nMode);
}

// Sets a see-through highlight in the document's colour at 30 percent opacity. Texturing goes off
// so that no picture tints the colour. The transparent state is only begun here, so ending it is
// left to the caller, who owns pState.
void vGLSetSelectionColor(CRGLState* pState)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || pState == nullptr)
        return;
    vGLBeginTransparent(*pState);
    vGLColorAlpha(pDoc->m_crHighlight3D, 0.3);
    glSink().vDisable(GL_TEXTURE_2D);
}
