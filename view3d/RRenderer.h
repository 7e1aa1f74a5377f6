// The renderer of the 3D scene. It owns the camera, the display lists of
// the model and selection passes and the extents of the model, and walks
// the document's objects pass by pass; the objects it asks to draw read
// from it what to show and whether the selection pass is running.
#pragma once

#include "core/RObject.h"
#include "platform/afx/AfxColl.h"

class CKapChildFrame;
class CKapDoc;
class CObArray;
class CObject;
class CRGLState;
class CRBookmark;
class CRLayers;
class CRMetalWebMap;
class CRCassette;
class CRLightSettings;
class CRRenderer;
class CRRoofSurface;
class CRShowMode;
class CRWall;
class CWnd;

// A texture a wall type or roof surface names for itself.
struct CRWallTexture
{
    // 0 when the image could not be read.
    unsigned int m_nTexture = 0;
    // The file name, without folder.
    CString m_strFileName;
};

// The OpenGL material of one exported polygon: the front material's
// components as 0..255, the colour's alpha and the bound texture's file.
class CRMaterial
{
public:
    CRMaterial() = default;
    void vCapture(CRRenderer* pRenderer);
    bool operator==(const CRMaterial& other) const;

    CString m_strName;
    short m_anAmbient[4] = {0, 0, 0, 0};
    short m_anDiffuse[4] = {0, 0, 0, 0};
    short m_anSpecular[4] = {0, 0, 0, 0};
    double m_dTransparency = 0.0;
    CString m_strTexture;
    CRRenderer* m_pOwner = nullptr;
};

// Materials live for one export and are never archived.
template <>
void AFXAPI SerializeElements<CRMaterial>(CArchive& ar, CRMaterial* pElements, INT_PTR nCount);

// What the truss drawing is told about each truss it draws.
struct CRTrussDrawInfo
{
    int m_nIndex = 0;
    int m_nCount = 0;
    const CObject* m_pOnly = nullptr;
    void vInit(int nCount, int nIndex)
    {
        m_nCount = nCount;
        m_nIndex = nIndex;
        m_pOnly = nullptr;
    }
    bool bAccepts(const CObject* pObject) const { return m_pOnly == nullptr || m_pOnly == pObject; }
};

class CRRenderer
{
public:
    enum { nNoList = 100, nListModel = 101, nListReduced = 102, nListSelection = 105 };
    // Drawing modes handed to every pass and object.
    enum { nModeFull = 0, nModeReduced = 1, nModeExport = 2 };

    CRRenderer(CWnd* pView = nullptr, CRShowMode* pShow = nullptr, CRLayers* pLayers = nullptr,
               void* pLayerContext = nullptr);
    virtual ~CRRenderer();
    CRRenderer(const CRRenderer&) = delete;
    CRRenderer& operator=(const CRRenderer&) = delete;

    virtual void vRender(int nMode);
    virtual int bResize(int cx, int cy);

    void vSetupGLState(bool bSmooth);
    void vSetDefaultMaterial();
    void vDrawModel(int nMode, bool bPicking);
    void vDrawSelection(int nMode, bool bPicking);
    // With the renderer's context current: the cached lists go at once.
    void vInvalidateLists();
    // Without it: the lists are no longer used and are deleted at the next
    // pass that draws the model, where the context is current again.
    void vForgetLists();
    void vDeleteForgottenLists();
    bool bHasCachedList(int nMode) const;
    void vComputeExtents(CKapDoc* pDoc);
    bool bCanDraw() const { return m_extent.m_xMin.bIsSet(); }
    bool bIsOrthographic() const { return bOrthographic; }
    bool bShow(int nFlag) const;
    short nGetShowValue(int nFlag) const;
    CKapDoc* pGetDocument() const;
    // The translucency, in per cent, of decking drawn in a mode: 0 solid,
    // 1 transparent, 2 line diagram.
    int nGetReducedDetail(int nMode) const;
    bool bPassesSelection(CObject* pObject) const;
    void vCollectPassTrusses(CObArray& aTrusses) const;
    // The braces of this pass by the 3D selection mode (as the trusses).
    void vCollectPassBraces(CObArray& aBraces) const;
    bool bPassesLayer(CRObject* pObject) const;
    void vPumpMessages();
    bool bHighlightPass() const { return m_bHighlight; }
    // Whether the faces drawn now get their textures: only once a texture
    // set has been made for the current context.
    bool bShowsTextures() const { return m_aTextureNames.GetSize() > 0; }

    // The passes over the model (RRendererPasses.cpp), each with its own
    // GL state and in document order.
    void vDrawWalls(int nMode, bool bPicking);
    void vDrawPlanes(int nMode);
    void vDrawTrusses(int nMode, bool bPicking, CRMetalWebMap& webs);
    // Whether the truss pass of this mode sends its faces and edges through
    // one batch that holds state, each truss's member faces before their
    // edges: every mode but the export, unless m_bBatchTrussPass is off.
    bool bBatchesTrussPass(int nMode) const { return m_bBatchTrussPass && nMode != nModeExport; }
    // Whether the display shows trusses at all (flag 6 or 55).
    bool bTrussesShown() const;
    void vSplitSurfaces(int nMode, CObArray& aOpaque, CObArray& aTransparent);
    // The display style of the roof surfaces in this mode.
    int nGetSurfaceStyle(int nMode) const;
    void vDrawRoofSurfaces(int nMode, const CObArray& aSurfaces);
    void vSplitDecking(CObArray& aOpaque, CObArray& aTransparent);
    void vDrawDecking(int nMode, const CObArray& aComponents);
    void vDraw3DObjects(int nMode);
    void vDrawBracing(int nMode);
    void vDrawCassettes(int nMode);
    void vDrawLoadAreas(int nMode);
    void vDrawAtticRooms(int nMode);
    // The metal webs the truss pass left in the map: first their flanges
    // in map order, then their translucent faces from back to front.
    void vDrawWebTabs(CRMetalWebMap& webs, bool bSolid, bool bLine, int nMode);
    void vDrawSortedWebs(CRMetalWebMap& webs, bool bSolid, bool bLine, int nMode);
    // Each pass keeps its webs in its own map.
    static CRMetalWebMap& GetModelWebMap();
    static CRMetalWebMap& GetSelectionWebMap();
    // The webs of the member the 3D view outlines under the cursor.
    static CRMetalWebMap& GetHoverWebMap();
    static CRMetalWebMap& GetPanelWebMap();

    // One cassette alone, as its paper-view panel and its printed sheet show
    // it (RRendererPanel.cpp): a whole frame into the current context, with
    // a camera that frames the cassette.
    void vRenderPanel(CRCassette* pPanel, int nMode);
    void vDrawPanelScene(CRCassette* pPanel, int nMode);
    void vApplyCameraForDetail(CRCassette* pPanel);
    void vGetPanelExtents(CRCassette* pPanel);
    void vDrawPanelTrusses(CRCassette* pPanel, int nMode, CRMetalWebMap& webs);
    void vDrawPanelBracing(CRCassette* pPanel, int nMode);
    void vSplitPanelDecking(CRCassette* pPanel, CObArray& aOpaque, CObArray& aTransparent);
    void vDrawPanelCassettes(CRCassette* pPanel, int nMode);

    // One roof surface in the given display style (RRoofSurfaceDraw.cpp).
    static void vDrawRoofPlane(CRRoofSurface* pSurface, CRRenderer* pRenderer, int nStyle, int nMode);

    // Textures and materials (RRendererTextures.cpp).
    enum { nTextureSlots = 27 };
    void vLoadTextures();
    void vLoadTextureSet(const CString& strFolder);
    void vLoadSlotTexture(const CString& strPath, int nSlot);
    void vReloadWallTextures();
    void vDeleteWallTextures();
    void vBindTexture(int nSlot);
    void vBindDeckingTexture();
    void vBindProfileTexture();
    void vBindPlateTexture(int nKind);
    void vBindBraceTexture(int nMaterial);
    void vBindMemberTexture(int nCode);
    void vBindSurfaceTexture(const CRRoofSurface* pSurface);
    void vBindWallTexture(const CRWall* pWall, int& nTile, bool bInside);
    bool bFindSurfaceTexture(const CRRoofSurface* pSurface, unsigned int& nTexture) const;
    bool bFindWallTexture(const CRWall* pWall, unsigned int& nTexture) const;
    CString strGetTexturePath(unsigned int nTexture) const;
    CString strGetMaterialName(const CRMaterial& material);
    CRMaterial* pFindMaterial(const CRMaterial& material);
    // The texture folder of the renderer's document, or of the active one.
    CString strGetTextureFolder() const;

    CUIntArray m_aTextureNames;
    CArray<CRWallTexture*, CRWallTexture*> m_aWallTextures;
    CMap<UINT, UINT, CString, const CString&> m_mapTexturePaths;
    CList<CRMaterial, const CRMaterial&> m_listMaterials;

    // Camera (RRendererCamera.cpp).
    void vApplyCamera();
    void vApplyProjection(double dAspect);
    void vSetupProjection(int cx, int cy);
    void vApplyModelOffset();
    static void vGetViewHalfSize(double dAspect, double& w, double& h);
    double dModelScale() const { return 2.0 / m_dModelSize; }
    double dWalkFactor(double x) const;
    int nGetViewDirection() const;
    void vGetCamera(double adTarget[3], double adAngles[3], double& dPitch, double& dTurn, double& dZoomOut) const;
    // The camera as a bookmark keeps it: angles, target, look pitch and
    // turn, zoom and the projection kind.
    void vStoreCamera(CRBookmark* pBookmark) const;
    void vSetCamera(const CRBookmark* pBookmark);
    void vStoreHome();
    void vRestoreHome();
    void vGetHomeCamera(double adTarget[3], double adAngles[3]) const;
    void vGetStandardView(CWnd* pView, int nCommand, double adTarget[3], double adAngles[3], double& dZoomOut) const;
    void vGetOrthoCamera(CWnd* pView, double adTarget[3], double adAngles[3], double& dZoomOut) const;
    void vGoHome(CWnd* pView);
    void vSetOrthoView(CWnd* pView, int nCommand);
    void vToggleOrtho(double adTarget[3], double adAngles[3], double& dZoomInOut);
    void vKeyMove(bool bShift, bool bCtrl, int nAxis, double dAngleStep, double dPanStep);
    void vDolly(bool bAway, double d);
    void vKeyZoom(bool bAway, double d, double dFactor);
    void vDragZoom(double dFactor, double d, double dTurn);
    void vDragPan(CWnd* pView, const POINT& ptFrom, const POINT& ptTo);
    void vZoomToRect(const CGPoint& p1, const CGPoint& p2, double dFactor);
    void vWheelZoomAt(const CGPoint& pt, double dFactor);
    void vAnimateCamera(CWnd* pView, int nMsPerStep, const double adTarget[3], const double adAngles[3],
                        double dPitch, double dTurn, double dZoomTo);
    static int nGetAnimationSteps(double dDistance, double dAzimuthChange);
    // The eye point in model coordinates after the last camera set-up.
    CGPoint ptEye() const { return CGPoint(m_adInverse[12], m_adInverse[13], m_adInverse[14]); }

    // Camera.
    double dTilt = 290.0;
    double dRoll = 0.0;
    double dAzimuth = 0.0;
    double m_adTarget[3] = {0.0, 0.0, 0.0};
    double dLookPitch = 0.0;
    double dLookTurn = 0.0;
    CKapChildFrame* m_pFrameOptions = nullptr;
    double m_adHomeAngles[3] = {290.0, 0.0, 0.0};
    double m_adHomeTarget[3] = {0.0, 0.0, 0.0};

    // Extents.
    CRExtent m_extent;
    double m_adCentre[3] = {0.0, 0.0, 0.0};
    double m_dModelSize = 1.0;

    int m_nListModel = nNoList;
    int m_nListReduced = nNoList;
    int m_nListSelection = nNoList;
    bool m_bListsToDelete = false;
    // True while the selection pass draws.
    bool m_bHighlight = false;
    // Off, the truss pass sends each call as the members make it: the same
    // picture and picks, slower; for comparing the two.
    bool m_bBatchTrussPass = true;
    // True while one cassette's panel scene draws: every object of the
    // cassette shows, whatever the display's Visible switches and level say.
    bool m_bAllObjects = false;
    CRLightSettings* m_pLight = nullptr;
    int nOrthoDirection = 32957;
    bool bOrthographic = false;
    double dZoom = 1.0;
    CWnd* m_pView = nullptr;
    CRShowMode* m_pShow = nullptr;
    CRLayers* m_pLayers = nullptr;
    void* m_pLayerContext = nullptr;
    double m_adInverse[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Set by the exporter: exported faces carry material names.
    bool m_bExportMaterials = false;
    unsigned int m_nLastPump = 0;
    int m_nSceneVersion = 103;

private:
    void vRotateModel(double dTiltAngle, double dRollAngle, double dAzimuthAngle);
    void vStoreInverse();
};

// The translucent selection colour: the document's 3D highlight colour at
// alpha 0.3, unlit, untextured, without depth writes; put back by the state.
void vGLSetSelectionColor(CRGLState* pState);
// The drawing writes the 3D scene text file instead of the screen.
inline bool bIsExportMode(int nMode) { return nMode == CRRenderer::nModeExport; }

// Whether the objects hold one that is drawn in 3D: a wall, truss, roof
// surface, plane, brace, decking component, cassette, load area or 3D
// drawing object.
bool bArrayHasDrawable3D(const CObArray& aObjects);
