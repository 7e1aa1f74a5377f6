// The primitives every model object of the 3D view draws its faces with:
// colour and normal helpers, a vertex stream that lifts end faces, polygons
// with texture coordinates, textured tessellated faces, the face applier that
// maps a texture by two axes, and a guard that puts OpenGL capabilities back.
// All of it goes through the GL sink, so drawing code runs in tests without a
// context.
#pragma once

#include "core/ExtremeValue.h"
#include "core/GCArray.h"
#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxTempl.h"
#include "platform/gl/GL.h"
#include "platform/gl/GLCalls.h"
#include "platform/win32/WinTypes.h"
#include "core/Transform.h"
#include "view3d/RPolygonCollector.h"
#include "view3d/Tesselator.h"

#include <utility>
#include <vector>

class CRRoofSurface;

// Drawing modes: the values of GL_POLYGON and GL_LINES.
enum : int
{
    nFaceModeOutline = 1,
    nFaceModeFilled = 9,
};

// Added to the y of every vertex of the vertex stream, so that the end faces
// of touching members do not fight for the same depth.
void vSetEndFaceLift(double dLift);
double dGetEndFaceLift();

// The colour of outline passes; users save it, set their own and put it back.
void vSetOutlineColor(COLORREF cr);
COLORREF crGetOutlineColor();
inline COLORREF nGetGLOutlineColour() { return crGetOutlineColor(); }
inline void vSetGLOutlineColour(COLORREF cr) { vSetOutlineColor(cr); }

void vGLColor(COLORREF cr);
void vGLColorAlpha(COLORREF cr, double dAlpha);
void vGLNormal(const CGPoint& n);
// The unit normal of the plane through the three points, also sent to GL.
void vGLFaceNormal(CGPoint& vOut, const CGPoint& p, const CGPoint& q, const CGPoint& r);
// The normal of an end face taken from its first points; the reversed form
// serves the far end face and gives the zero vector for under 3 points.
void vSetOutlineNormal(const CGPointArray& aOutline);
void vSetOutlineNormalReversed(CGPoint& vOut, const CGPointArray& aOutline);
void vGLEnableCap(GLenum nCap);
// Whether drawn faces register their edges with the drawing 3D view's snap
// buffer; on at start.
void vSetSnapRegistration(bool bOn);
bool bGetSnapRegistration();
void vRegisterSnapEdges(const CGPointArray& aPoints);
// The texture scale of wall faces.
double dGetDefaultTextureScale();

// Switches capabilities and the depth mask for one drawing routine and puts
// them back when it ends, also when it leaves by an exception.
class CRGLState
{
public:
    CRGLState() = default;
    ~CRGLState();
    CRGLState(const CRGLState&) = delete;
    CRGLState& operator=(const CRGLState&) = delete;

    void vDisable(UINT nCap);
    void vEnable(UINT nCap);
    void vSetDepthMask(bool bWrite);

private:
    CArray<UINT, UINT> m_aEnableAgain;
    CArray<UINT, UINT> m_aDisableAgain;
    bool* m_pSavedDepthMask = nullptr;
};

// Lighting and depth writes off, blending by source alpha on.
void vGLBeginTransparent(CRGLState& state);

// Maps a texture onto a face by two axes from an origin.
// The axes a face applier takes from a face: along its closing edge and
// across it in its plane.
void vGetFaceAxes(const CGPointArray& aFace, CGPoint& ptOrigin, CGPoint& vAxis1, CGPoint& vAxis2);

class CRApplyTexture
{
public:
    virtual ~CRApplyTexture() = default;
    virtual void vApply(const CGPoint& p) = 0;
    virtual void GetUV(const CGPoint& p, double& u, double& v) const = 0;
};

class CRFaceApplier : public CRApplyTexture
{
public:
    CRFaceApplier(const CGPoint& ptOrigin, const CGPoint& vAxis1, const CGPoint& vAxis2, double dScale,
                  double dVOffset);
    // Axes from the face itself: along its closing edge and across it in
    // its plane.
    CRFaceApplier(const CGPointArray& aFace, double dScale, double dVOffset);

    void vApply(const CGPoint& p) override;
    void GetUV(const CGPoint& p, double& u, double& v) const override;
    double dGetMaxV() const { return m_MaxV.bIsSet() ? m_MaxV.GetValue() : 0.0; }

    CGPoint m_ptOrigin;
    CGPoint m_vAxis1;
    CGPoint m_vAxis2;
    double m_dScale;
    double m_dVOffset;

private:
    CGMaxValue<double, int> m_MaxV;
};

// How a tessellated face gets its texture coordinates: planar mapping of each
// vertex plus the offset against the origin.
struct CRTextureFrame
{
    CGPoint m_ptOrigin;
    CGPoint m_ptOffset;
    double m_dAngle = 0.0;
    double m_dScale = 0.0;
    double m_dSlope = 0.0;
    // When set the face is mapped in this surface's own plane.
    const CRRoofSurface* m_pPlane = nullptr;
};

// The texture coordinates of P in the frame's plane: (0, 0) without plane
// or with a scale below 0.1.
void vPlaneUV(const CGPoint& p, const CRTextureFrame* pFrame, double& u, double& v);

// Stretches one picture over a face: the transform takes model points into
// picture space, where the corners span it once.
struct CRBoxTextureFrame
{
    CGPoint m_ptMin;
    CGPoint m_ptMax;
    CRTransform3D m_transform;
};

// Box texture coordinates of P, sent to GL; (0, 0) and nothing sent when
// the corners do not differ in both x and y.
bool vBoxUV(const CGPoint& p, const CRBoxTextureFrame& frame, double& u, double& v);

// Fills faces with holes through GLU; one instance serves the program.
class CRTesselator : public CGTesselator
{
public:
    CRTesselator();
    ~CRTesselator() override;

    void vTessellate(const CRTextureFrame& frame, const CGPointArray& aOutline,
                     const CGCArray<CGPointArray>* pHoles);
    void vTessellateRing(const CRTextureFrame& frame, const CGPointArray& aOutline, const CGPointArray& aHole);

    // Reached by the combine callback.
    CGCArray<CGPoint> m_aCombined;

private:
    void vFinish();
};

CRTesselator& GetFaceTesselator();

// Fills metal-web faces with one picture stretched over each.
class CMetalwebTesselator : public CGTesselator
{
public:
    CMetalwebTesselator();
    ~CMetalwebTesselator() override;
    void vTessellate(const CRBoxTextureFrame& frame, const CGPointArray& aOutline);

    CGCArray<CGPoint> m_aCombined;
};

CMetalwebTesselator& GetMetalwebTesselator();
// One contour: begin, every point, end.
void vTessAddContour(CGTesselator& tesselator, const CGPointArray& aPoints);

// While a face is tessellated, its texture coordinates may come from an
// applier instead of the frame.
CRFaceApplier* pGetUVProvider();

// Texture coordinates of P: planar along an angle, or by plan distance.
void vPlanarUV(const CGPoint& ptOrigin, const CGPoint& p, double dAngle, double dScale, double& u, double& v);
void vPlanarTexCoord(const CGPoint& ptOrigin, const CGPoint& p, double dAngle, double dScale);
void vDistanceUV(const CGPoint& ptOrigin, const CGPoint& p, double dScale);

// The vertex stream of faces drawn point by point.
void vSceneBegin(GLenum nMode);
void vSceneVertex(const CGPoint& p);
void vSceneEnd();

void vDrawOutlineLines(const CGPointArray& aPoints, bool bClosed);
void vSceneDrawPolygon(const CGPointArray& aPoints, int nMode, double dScale, bool bClosed);
// Vertex i with texture coordinates i, filled.
void vDrawPolygonWithUV(const CGPointArray& aPoints, const CRUVPolygon& aUVs);
// A face with holes, its texture from the applier.
void vSceneDrawPolygonEx(const CGPointArray& aOutline, const CGCArray<CGPointArray>* pHoles, int nMode,
                         CRFaceApplier& applier);
void vDrawMetalWebFace(const CGPoint& ptMin, const CGPoint& ptMax, const CRTransform3D& transform,
                       const CGPointArray& aOutline);
// Mode 1 the closed outline, mode 9 the face filled through the tessellator;
// nothing for fewer than two points.
void vGLDrawPolygon(int nMode, const CGPointArray& aPoints);
void vDrawPolygonPlanarUV(const CGPointArray& aPoints, int nMode, double dScale, double dAngle);
void vDrawPolygonApplier(const CGPointArray& aPoints, int nMode, CRFaceApplier& applier);
void vDrawFaceTextured(const CGPointArray& aOutline, const CGCArray<CGPointArray>* pHoles, int nMode,
                       double dScale, double dAngle, const CGPoint& ptOffset);
void vDrawCapWithApplier(const CGPointArray& aOutline, int nMode, CRFaceApplier& applier);
// A roof surface's face, textured in the surface's own plane at scale 500.
// The texture outline the caller passes is not read: the plane gives it.
void vDrawPlaneFace(int nMode, const CGPointArray& aOutline, const CGPointArray& aTextureOutline,
                    const CRRoofSurface* pPlane);

// For as long as it lives, the faces and edges drawn through the GL sink go
// on to the sink it found as few primitives as their state allows: every
// face (a polygon, a fan, a strip or triangles) as the triangles a fan from
// its first vertex gives (unless faces are asked to be drawn as outlines or
// points, when the splits would show), every run of faces in one
// GL_TRIANGLES primitive and every run of line pairs in one GL_LINES
// primitive. Colours, normals and texture coordinates may change inside a
// primitive, so a run goes on through them (the last of each is sent again
// after the run: a display list need not keep one set after the last
// vertex); any other call (a capability, a name for picking, a matrix, a
// list, a question) ends the run first, so the state each face is drawn
// with stays as it was. A display list of a large house otherwise holds one
// primitive per face, which the driver pays for at every frame.
// Only for code that draws through the sink alone: an OpenGL call made past
// the sink while a run is open would land inside it.
// A batch that holds state does more for a pass of many small objects: the
// capabilities, polygon modes and offset, line width, winding, depth mask,
// blend function and bound texture it is asked for reach OpenGL only when the
// next face or edge is drawn, and only where they differ from what it last
// sent, so a state switched off and on again between two faces neither ends
// the run nor is sent; what only polygons are drawn with (polygon modes and
// offset, culling, winding) waits past edges for the next face; a matrix
// pushed and popped again with no change between is not sent either; an
// attribute OpenGL has as its current value is not sent again, and the
// colour, normal and texture coordinates given between primitives wait for
// the next primitive they can change (a normal counts only for lit or
// textured drawing, texture coordinates only for textured drawing) and go
// into it, before its first vertex. A name
// for picking or a matrix call leaves the state held (neither depends on
// it); a list, a question or any other call sends it first. Such a batch
// knows nothing of the state before it, so the first call of each kind is
// always sent; it is only for the drawing of the screen and of picking,
// never for an export, whose records come between the calls.
class CRGLBatch : public CGLSink
{
public:
    explicit CRGLBatch(bool bHoldState = false);
    ~CRGLBatch() override;
    CRGLBatch(const CRGLBatch&) = delete;
    CRGLBatch& operator=(const CRGLBatch&) = delete;

    // Ends the open run (what is held stays held), before code that may call
    // OpenGL past the sink: the solid modeller brackets its work in begin
    // and end calls of its own.
    void vBreakRun() { vEndRun(); }

    // One line segment, as vBegin(GL_LINES), its two vertices and vEnd send
    // it, for a caller that has many: a plan's arcs come as tens of
    // thousands of segments, each of which would otherwise be copied in and
    // out again as a primitive of any kind.
    void vLine(double x0, double y0, double z0, double x1, double y1, double z1);

    void vBegin(GLenum nMode) override;
    void vEnd() override;
    void vVertex(double x, double y, double z) override;
    void vNormal(double x, double y, double z) override;
    void vTexCoord(double u, double v) override;
    void vColor(double r, double g, double b) override;
    void vColorAlpha(double r, double g, double b, double a) override;

    void vTranslate(double x, double y, double z) override;
    void vRotate(double dAngle, double x, double y, double z) override;
    void vPushMatrix() override;
    void vPopMatrix() override;
    void vMatrixMode(GLenum nMode) override;
    GLenum nGetMatrixMode() override;
    void vEnable(GLenum nCap) override;
    void vDisable(GLenum nCap) override;
    void vPolygonMode(GLenum nFace, GLenum nMode) override;
    void vPolygonOffset(double dFactor, double dUnits) override;
    void vFrontFace(GLenum nMode) override;
    void vBlendFunc(GLenum nSource, GLenum nTarget) override;
    void vDepthMask(bool bWrite) override;
    void vLineWidth(double dWidth) override;
    void vLineStipple(int nFactor, unsigned short nPattern) override;
    void vPolygonStipple(const unsigned char* pMask) override;
    void vPushAttrib(GLbitfield nMask) override;
    void vPopAttrib() override;
    void vGetColor(double* pColour) override;
    void vLoadName(unsigned int nName) override;
    void vNewList(unsigned int nList, GLenum nMode) override;
    void vEndList() override;
    void vCallList(unsigned int nList) override;
    void vDeleteLists(unsigned int nList, int nRange) override;
    unsigned int nGenTexture() override;
    void vDeleteTexture(unsigned int nTexture) override;
    void vBindTexture(GLenum nTarget, unsigned int nTexture) override;
    void vTexParameter(GLenum nTarget, GLenum nName, GLint nValue) override;
    void vTexEnv(GLenum nName, GLint nValue) override;
    void vTexImage2D(GLint nInternal, int nWidth, int nHeight, GLenum nFormat, const void* pPixels) override;
    void vPixelStore(GLenum nName, GLint nValue) override;
    void vBuild2DMipmaps(GLint nComponents, int nWidth, int nHeight, GLenum nFormat, const void* pPixels) override;
    bool bIsTexture(unsigned int nTexture) override;
    unsigned int nGetBoundTexture() override;
    void vGetMaterial(GLenum nName, float* pValues) override;
    void vGetModelView(double* pMatrix) override;
    bool bGetDepthMask() override;

private:
    // A vertex of the primitive being received with the attributes set
    // inside that primitive up to it (the bits of nSet).
    struct CVertex
    {
        double p[3];
        double n[3];
        double uv[2];
        double c[4];
        unsigned nSet;
        // Each attribute set, with its bit in nSet.
        void vSetNormal(double x, double y, double z);
        void vSetUV(double u, double v);
        void vSetColour(double r, double g, double b, double a);
    };
    void vEndRun();
    // The held state and pushes sent where they differ from what OpenGL has;
    // before lines, what only polygons are drawn with is held on.
    void vSendState(bool bPolygons = true);
    void vSendPushes();
    // What a list, a call of one or an attribute pop leaves is not known.
    void vForgetState();
    // Sends everything held and ends the run: the way of every call that is
    // neither held nor goes on inside a run.
    void vFlush();
    void vSendAttributes(const CVertex& v);
    void vSendColour(double r, double g, double b, double a);
    void vSendNormal(double x, double y, double z);
    void vSendUV(double u, double v);
    void vSendVertex(const CVertex& v);
    // The primitive received, sent on in the run or, when its attributes
    // cannot be repeated vertex by vertex, as it came.
    void vSendPrimitive();

    CGLSink& m_target;
    CGLSinkScope m_scope;
    // The primitive open at the target: GL_TRIANGLES, GL_LINES or another
    // mode passed on as it came; 0 when none is.
    GLenum m_nOpen = 0;
    bool m_bOpen = false;
    // The primitive being received and its vertices; 0 outside one.
    GLenum m_nMode = 0;
    bool m_bReceiving = false;
    // The primitive being received goes on as it came.
    bool m_bAsItCame = false;
    // The polygon mode of front and back faces as last asked through the
    // batch; filled, as the program leaves it, until one is asked.
    GLenum m_anPolygonMode[2] = {GL_FILL, GL_FILL};
    CVertex m_current {};
    // The last of each attribute sent inside the open run.
    CVertex m_sentInRun {};
    // What OpenGL has as current attributes, where known (a holding batch).
    CVertex m_known {};
    // The colour, normal and texture coordinates given between primitives
    // and held until a primitive they can change (a holding batch).
    CVertex m_held {};
    void vSendHeldAttributes(bool bAll);
    std::vector<CVertex> m_aVertices;
    // The model-view transform as last asked, while no matrix call changed it.
    bool m_bModelViewKnown = false;
    double m_adModelView[16] {};

    // One piece of held state: what was last sent (when known) and what is
    // asked for now (when asked since).
    struct CHeld
    {
        bool bSent = false;
        bool bAsked = false;
        double adSent[2] {};
        double adAsked[2] {};
    };
    enum : int
    {
        nHeldFront,  // polygon mode of front faces
        nHeldBack,   // polygon mode of back faces
        nHeldOffset, // polygon offset factor and units
        nHeldLineWidth,
        nHeldWinding,
        nHeldDepthMask,
        nHeldBlend,   // source and target factors
        nHeldTexture, // the 2D texture bound
        nHeldKinds
    };
    void vHold(int nKind, double a, double b = 0.0);
    // Whether a call of held state is held now (not inside a primitive being
    // received); a capability call is held by bHoldCap.
    bool bHolds() const;
    bool bHoldCap(GLenum nCap, bool bOn);
    bool m_bHoldState = false;
    bool m_bAnyAsked = false;
    CHeld m_aHeld[nHeldKinds];
    // The capabilities asked for, with their held state.
    std::vector<std::pair<GLenum, CHeld>> m_aCaps;
    // Matrix pushes not yet sent: nothing changed the matrix since.
    int m_nPushes = 0;
};
