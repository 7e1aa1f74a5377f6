// The scene renderer and its camera: the transforms the camera makes, the
// arithmetic of camera moves, animation steps, extents, display lists and
// the selection filter.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/R3DDrawingObject.h"
#include "core/RSelAr.h"
#include "drawing/RShowMode.h"
#include "roof/RPlane.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/gl/GL.h"
#include "platform/gl/WGL.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLOffscreen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv_renderertest {

// Returns the 16 values of a matrix in OpenGL's column order. A context must be current.
std::vector<double> aMatrix(GLenum nWhich)
{
    std::vector<double> a(16);
    glGetDoublev(nWhich, a.data());
    return a;
}

// Compares value by value and prints the index that differs. Both matrices come back out of OpenGL
// with the same rounding, so the tolerance can be much tighter than for the eye positions below.
// The size check leaves this helper, not the calling test.
void vExpectNear(const std::vector<double>& a, const std::vector<double>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-9) << i;
}

TEST(RendererCamera, TheProjectionIsParallelOrPerspective)
{
    CGLOffscreen gl;
    ASSERT_TRUE(gl.bReady());
    CRRenderer renderer;
    renderer.bOrthographic = true;
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies onto the current matrix, so the matrix is reset before each of the two
    // builds that are compared.
    glLoadIdentity();
    // The argument is width over height. At 0.5 the half width stays 1.1 and the half height
    // becomes 1.1 / 0.5 = 2.2, the bounds given to glOrtho below.
    renderer.vApplyProjection(0.5);
    const std::vector<double> aOrtho = aMatrix(GL_PROJECTION_MATRIX);
    glLoadIdentity();
    glOrtho(-1.1, 1.1, -2.2, 2.2, -0.1, 8.0);
    vExpectNear(aOrtho, aMatrix(GL_PROJECTION_MATRIX));

    renderer.bOrthographic = false;
    // A window of 200 by 100 gives the ratio 2.0. The matrix is deliberately not reset here: the
    // parallel projection is still on it, so the comparison holds only if the call starts from a
    // clean matrix itself.
    renderer.vSetupProjection(200, 100);
    const std::vector<double> aPerspective = aMatrix(GL_PROJECTION_MATRIX);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The near plane is the float 0.01f widened to double, which is slightly less than the double
    // 0.01.
    gluPerspective(40.0, 2.0, (double)0.01f, 20.0);
    vExpectNear(aPerspective, aMatrix(GL_PROJECTION_MATRIX));
    GLint nMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &nMode);
    EXPECT_EQ(nMode, GL_PROJECTION);
}

TEST(RendererCamera, TheStoredInverseGivesTheEyeInModelCoordinates)
{
    CGLOffscreen gl;
    ASSERT_TRUE(gl.bReady());
    CRRenderer renderer;
    renderer.m_dModelSize = 4.0; // model scale 0.5
    renderer.dTilt = 0.0;
    renderer.m_adCentre[0] = 10.0;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The offset goes in first and the camera second, both onto an identity matrix. ptEye() is
    // asked after them, since it answers from what they stored.
    renderer.vApplyModelOffset();
    renderer.vApplyCamera();
    const CGPoint ptEye = renderer.ptEye();
    // OpenGL keeps its transforms in single precision.
    EXPECT_NEAR(ptEye.x, 10.0, 1e-5);
    EXPECT_NEAR(ptEye.y, 0.0, 1e-5);
    // At the scale of 0.5 the eye stands 3 scaled units from the centre, which is 3 / 0.5 = 6 in
    // model units.
    EXPECT_NEAR(ptEye.z, 6.0, 1e-5);
    // Tilt -90 looks along +y at the model: the eye lies on -y.
    renderer.dTilt = -90.0;
    // A new tilt alone does not move the stored eye, so the matrix is reset and both steps are run
    // again.
    glLoadIdentity();
    renderer.vApplyModelOffset();
    renderer.vApplyCamera();
    EXPECT_NEAR(renderer.ptEye().y, -6.0, 1e-5);
    EXPECT_NEAR(renderer.ptEye().z, 0.0, 1e-5);
}

TEST(RendererCamera, ViewDirectionsAndKeyMoves)
{
    CRRenderer renderer;
    // 5 is the answer when the camera stands in none of the five fixed directions tested below.
    EXPECT_EQ(renderer.nGetViewDirection(), 5);
    struct Case
    {
        int nCommand;
        int nDirection;
    } aCases[] = {{32957, 1}, {32958, 0}, {32959, 2}, {32960, 3}, {32972, 4}};
    for (const Case& c : aCases) {
        // There is no window to refresh here, so null is passed and the camera state alone is
        // checked.
        renderer.vSetOrthoView(nullptr, c.nCommand);
        EXPECT_EQ(renderer.nGetViewDirection(), c.nDirection) << c.nCommand;
        EXPECT_TRUE(renderer.bIsOrthographic());
        EXPECT_EQ(renderer.nOrthoDirection, c.nCommand);
    }
    renderer.vSetOrthoView(nullptr, 32959);
    // With both flags set the camera does not swing round the model, so the elevation is still
    // recognised.
    renderer.vKeyMove(true, true, 0, 5, 500);
    EXPECT_EQ(renderer.nGetViewDirection(), 2);
    // One step of 5 takes the azimuth from 270 to 275. That is no longer an exact side, so the
    // direction falls back to 5.
    renderer.vKeyMove(true, false, 0, 5, 500);
    EXPECT_EQ(renderer.nGetViewDirection(), 5);
    EXPECT_EQ(renderer.dAzimuth, 275.0);
    renderer.vKeyMove(false, true, 1, -5, 500);
    EXPECT_EQ(renderer.dLookPitch, -5.0);

    // Panning by keys: the step as given in perspective, a tenth of the view
    // in the parallel projection.
    renderer.m_dModelSize = 2.0;
    renderer.dZoom = 2.0;
    // At model size 2 the scale is 1 and the parallel view is 2.2 wide. Zoom 2 halves that to 1.1,
    // and a tenth of it is 0.11. The step of -500 gives the sign and not the distance.
    renderer.vKeyMove(false, false, 0, 5, -500);
    EXPECT_NEAR(renderer.m_adTarget[0], -0.11, 1e-12);
    renderer.bOrthographic = false;
    // In perspective the 500 is added to the target unchanged, here on the y axis.
    renderer.vKeyMove(false, false, 1, 5, 500);
    EXPECT_EQ(renderer.m_adTarget[1], 500.0);
}

TEST(RendererCamera, DollyZoomAndHome)
{
    CRRenderer renderer;
    // Forward lowers the target's z and backward raises it by the same amount, so the pair ends at
    // 0 again.
    renderer.vDolly(true, 100);
    EXPECT_EQ(renderer.m_adTarget[2], -100.0);
    renderer.vDolly(false, 100);
    EXPECT_EQ(renderer.m_adTarget[2], 0.0);
    renderer.dLookTurn = 90.0;
    // With the look turned by 90 degrees, a forward step of 10 runs along x instead of z.
    renderer.vKeyZoom(true, 10, 0.95);
    EXPECT_NEAR(renderer.m_adTarget[0], 10.0, 1e-9);
    // The 30 moves the target on along the same direction, from x 10 to 40. The wheel zoom at the
    // end of the test builds on that 40.
    renderer.vDragZoom(1.05, 30, 0.25);
    EXPECT_EQ(renderer.dAzimuth, 0.25);
    renderer.bOrthographic = true;
    // In the parallel projection the distance of 10 plays no part; the zoom is multiplied by the
    // factor instead, 1 * 1.05.
    renderer.vKeyZoom(false, 10, 1.05);
    EXPECT_DOUBLE_EQ(renderer.dZoom, 1.05);

    renderer.bOrthographic = false;
    renderer.dTilt = 10;
    renderer.m_adTarget[1] = 7;
    // Home takes in the tilt and the target as they are now. The zoom is 1.05 at this point, yet
    // going home gives 1.0, so the zoom is put back to its neutral value and not to a stored one.
    // The look angles go back to 0 likewise.
    renderer.vStoreHome();
    renderer.dTilt = 20;
    renderer.dZoom = 3;
    renderer.dLookPitch = 4;
    renderer.vGoHome(nullptr);
    EXPECT_EQ(renderer.dTilt, 10.0);
    EXPECT_EQ(renderer.m_adTarget[1], 7.0);
    EXPECT_EQ(renderer.dZoom, 1.0);
    EXPECT_EQ(renderer.dLookPitch, 0.0);

    // Into the elevation mode and back: the caller's camera goes in and
    // comes back out.
    double adTarget[3] = {1, 2, 3}, adAngles[3] = {-90, 0, 90}, dZoomValue = 2.5;
    // The third angle is the azimuth and the first is the tilt. The same variables have to be
    // passed to both calls, because they carry the camera that is not in use: the 4.0 set in
    // between comes back in dZoomValue, and the tilt of 10 is in force again afterwards.
    renderer.vToggleOrtho(adTarget, adAngles, dZoomValue);
    EXPECT_TRUE(renderer.bIsOrthographic());
    EXPECT_EQ(renderer.dAzimuth, 90.0);
    EXPECT_EQ(renderer.dZoom, 2.5);
    renderer.dZoom = 4.0;
    renderer.vToggleOrtho(adTarget, adAngles, dZoomValue);
    EXPECT_FALSE(renderer.bIsOrthographic());
    EXPECT_EQ(dZoomValue, 4.0);
    EXPECT_EQ(renderer.dTilt, 10.0);

    renderer.m_dModelSize = 2.0;
    renderer.dZoom = 2.0;
    // The factor takes the zoom from 2 to 1, and the target moves by half of the given x, from 40
    // to 90, so that the point under the cursor stays where it is.
    renderer.vWheelZoomAt(CGPoint(100, 200, 0), 0.5);
    // Home kept x 40 from the dolly moves above; k = (1 - 0.5) / 2 / 0.5.
    EXPECT_DOUBLE_EQ(renderer.m_adTarget[0], 40.0 + 0.5 * 100);
    EXPECT_DOUBLE_EQ(renderer.dZoom, 1.0);
    EXPECT_EQ(renderer.dWalkFactor(1.0), 0.0);
}

// A drag moves the target by what lies between the two window points: in
// perspective a fixed step per pixel, in the parallel projection the model
// points under the cursor, each at the depth drawn there. The picture is
// seen from the side (model x runs into the screen): a face at x = 0 over
// the left half, the far plane (x = 1) elsewhere.
TEST(RendererCamera, ADragPansByTheModelPointsUnderTheCursor)
{
    CGLOffscreen gl;
    ASSERT_TRUE(gl.bReady());
    CWnd wnd;
    // A popup without a border has a client area as large as its rectangle, so the points in the
    // table are pixels of a 32 by 32 picture.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "pan", WS_POPUP, CRect(0, 0, 32, 32), nullptr, 0));
    struct Case
    {
        const char* pszName;
        bool bOrtho;
        POINT ptFrom, ptTo;
        double dX, dY;
    };
    // In the parallel cases 16 pixels make one model unit. Going 16 pixels down the face therefore
    // gives y -1. Moving sideways along the face changes neither x nor y, since that direction is
    // the model's z. Leaving the face goes from depth x = 0 to the far plane at x = 1, which gives
    // the 1.0 in the last case.
    const Case aCases[] = {
        {"perspective: 25 per pixel, y down the window", false, {4, 4}, {6, 7}, 50.0, -75.0},
        {"down the face", true, {8, 8}, {8, 24}, 0.0, -1.0},
        {"along the face, into the window", true, {4, 16}, {12, 16}, 0.0, 0.0},
        {"off the face onto the far plane", true, {8, 16}, {24, 16}, 1.0, 0.0},
    };
    for (const Case& c : aCases) {
        vSquareOrthoView();
        // The quarter turn maps model z to screen x and model x to depth. glRotated multiplies
        // onto the current matrix, so the view is set up again before it in each case.
        glRotated(90.0, 0.0, 1.0, 0.0);
        glEnable(GL_DEPTH_TEST);
        // Pixels that nothing covers keep the depth 1.0, the far plane, and this is what the last
        // case reads at its end point.
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The face spans z -1 to 0, which after the turn is the left half of the picture, and y
        // over its full height.
        glBegin(GL_QUADS);
        glVertex3d(0, -1, -1);
        glVertex3d(0, -1, 0);
        glVertex3d(0, 1, 0);
        glVertex3d(0, 1, -1);
        glEnd();
        // Completes the drawing before the drag reads depths from the buffer.
        glFinish();

        CRRenderer renderer;
        renderer.bOrthographic = c.bOrtho;
        renderer.m_dModelSize = 2.0;
        renderer.dZoom = 1.0;
        renderer.vDragPan(&wnd, c.ptFrom, c.ptTo);
        // A pixel is 1/16 = 0.0625 model units in the parallel cases, so a tolerance of 0.02 still
        // catches an error of a single pixel.
        EXPECT_NEAR(renderer.m_adTarget[0], c.dX, 0.02) << c.pszName;
        EXPECT_NEAR(renderer.m_adTarget[1], c.dY, 0.02) << c.pszName;
    }
    wnd.DestroyWindow();
}

TEST(RendererCamera, AnimationStepsFollowDistanceAndTurn)
{
    struct Case
    {
        // Distance and turn each ask for steps. 180 degrees give 5 and -360 give 10, so the sign
        // of a turn does not count. 36000 gets no more steps than 9000, and no movement at all
        // gets none.
        double dDistance, dTurn;
        int nSteps;
    } aCases[] = {{0, 180, 5}, {9000, 0, 10}, {36000, 0, 10}, {1000, 0, 3}, {0, 0, 0}, {0, -360, 10}};
    for (const Case& c : aCases)
        EXPECT_EQ(CRRenderer::nGetAnimationSteps(c.dDistance, c.dTurn), c.nSteps) << c.dDistance << " " << c.dTurn;

    CRRenderer renderer;
    const double adTarget[3] = {100, 0, 0}, adAngles[3] = {0, 0, 90};
    // Without a window nothing can be shown on the way, but the camera must still arrive: the
    // target, the azimuth from the third angle, and the zoom from the last argument.
    renderer.vAnimateCamera(nullptr, -1, adTarget, adAngles, 1, 2, 3);
    EXPECT_EQ(renderer.m_adTarget[0], 100.0);
    EXPECT_EQ(renderer.dAzimuth, 90.0);
    EXPECT_EQ(renderer.dZoom, 3.0);
}

// Fixture for tests that need a model. It makes its own empty document the current one, because
// the renderers here are built without a document, and it keeps the application's selection mode
// to put back afterwards.
class RendererScene : public ::testing::Test
{
protected:
    CKapDoc m_doc;
    int m_nSelectionMode = 0;
    void SetUp() override
    {
        vSetForcedDoc(&m_doc);
        m_nSelectionMode = pGetKapApp()->m_n3DSelectionMode;
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        // The application object outlives the test, so a mode left behind would change what later
        // tests draw.
        pGetKapApp()->m_n3DSelectionMode = m_nSelectionMode;
        // Selected objects can be locals of the test body, so no pointer to them may stay in the
        // document.
        m_doc.pGetSelection()->RemoveAll();
    }
};

TEST_F(RendererScene, AnEmptyModelHasNothingToDrawAndAWideDefaultBox)
{
    CRRenderer renderer;
    renderer.vComputeExtents(&m_doc);
    EXPECT_FALSE(renderer.bCanDraw());
    // The default is far from zero because the camera divides by the model size to get its scale.
    EXPECT_EQ(renderer.m_dModelSize, 20000.0);
    EXPECT_EQ(renderer.m_adCentre[0], 0.0);
    EXPECT_EQ(renderer.m_adCentre[2], 0.0);
}

// The box the camera fits takes in the roof: a project that holds only a
// roof (or only plain planes) is drawn, and the roof's height and overhang
// count beside the walls and trusses.
TEST_F(RendererScene, TheRoofAndThePlanesCountIntoTheModelsBox)
{
    auto* pRoof = new CRRoofPlane;
    pRoof->vAdd(&m_doc);
    auto* pSurface = new CRRoofSurface(pRoof, &m_doc);
    // The corners span x -500 to 10500, y -500 to 3000 and z 2100 to 4200. The centre is the
    // middle of each range, (5000, 1250, 3150), and the model size is the longest side, 11000.
    for (const CGPoint& p : {CGPoint(-500, -500, 2100), CGPoint(10500, -500, 2100), CGPoint(10500, 3000, 4200),
                             CGPoint(-500, 3000, 4200)})
        pSurface->pGetPolygon().Add(p);
    pRoof->vTakeSurface(pSurface);
    CRRenderer renderer;
    renderer.vComputeExtents(&m_doc);
    ASSERT_TRUE(renderer.bCanDraw()) << "a roof alone is drawn";
    EXPECT_DOUBLE_EQ(renderer.m_adCentre[0], 5000.0);
    EXPECT_DOUBLE_EQ(renderer.m_adCentre[1], 1250.0);
    EXPECT_DOUBLE_EQ(renderer.m_adCentre[2], 3150.0);
    EXPECT_DOUBLE_EQ(renderer.m_dModelSize, 11000.0);

    // A plain plane higher up widens the box as well.
    auto* pPlane = new CRPlane;
    // The two points stretch y to 12000 and z to 6000. The centre moves to y (-500 + 12000) / 2 =
    // 5750 and z (2100 + 6000) / 2 = 4050. The y side, 12500, is now longer than the 11000 in x
    // and becomes the model size.
    pPlane->m_Eaves1 = CGPoint(0, 0, 2100);
    pPlane->m_Eaves2 = CGPoint(0, 12000, 6000);
    m_doc.pGetPlaneAr()->Add(pPlane);
    renderer.vComputeExtents(&m_doc);
    EXPECT_DOUBLE_EQ(renderer.m_adCentre[1], 5750.0);
    EXPECT_DOUBLE_EQ(renderer.m_adCentre[2], 4050.0);
    EXPECT_DOUBLE_EQ(renderer.m_dModelSize, 12500.0);
    // The plane was created here, so it leaves the document's array before it is deleted;
    // otherwise the array would keep a dead pointer.
    m_doc.pGetPlaneAr()->RemoveAll();
    delete pPlane;
    pRoof->vRemove(&m_doc);
    delete pRoof;
}

TEST_F(RendererScene, ListsAreCompiledOnceReplayedAndNeverUsedInExport)
{
    CGLOffscreen gl;
    ASSERT_TRUE(gl.bReady());
    CRRenderer renderer;
    EXPECT_FALSE(renderer.bHasCachedList(0));
    renderer.vDrawModel(0, false);
    renderer.vDrawSelection(0, false);
    // List numbers are fixed: 101 is the full model, 102 the reduced one and 105 the selection.
    // The value 100 stands for no list.
    EXPECT_EQ(renderer.m_nListModel, 101);
    EXPECT_EQ(renderer.m_nListSelection, 105);
    EXPECT_TRUE(glIsList(101));
    EXPECT_TRUE(glIsList(105));
    EXPECT_TRUE(renderer.bHasCachedList(0));
    EXPECT_FALSE(renderer.bHasCachedList(1));
    EXPECT_FALSE(renderer.m_bHighlight);
    // The reduced model gets a list of its own beside the full one, so switching between the two
    // does not force either to be compiled again.
    renderer.vDrawModel(1, false);
    EXPECT_EQ(renderer.m_nListReduced, 102);
    EXPECT_FALSE(renderer.bHasCachedList(2));
    // Lighting is off again after each pass, the depth test back on.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // Lists given up while the context was elsewhere stay in it until the
    // next model pass, which deletes them before it compiles.
    renderer.vForgetLists();
    EXPECT_FALSE(renderer.bHasCachedList(0));
    EXPECT_TRUE(glIsList(102));
    renderer.vDrawModel(0, false);
    EXPECT_TRUE(renderer.bHasCachedList(0));
    EXPECT_FALSE(glIsList(102)) << "the reduced list went with the forgotten ones";

    // Unlike forgetting, this deletes the lists at once, which requires the context that owns them
    // to be current.
    renderer.vInvalidateLists();
    EXPECT_EQ(renderer.m_nListModel, 100);
    EXPECT_EQ(renderer.m_nListReduced, 100);
    EXPECT_EQ(renderer.m_nListSelection, 100);
    EXPECT_FALSE(glIsList(101));
    // Kind 2 is drawn directly, so both numbers stay at 100 and no list appears.
    renderer.vDrawModel(2, false);
    renderer.vDrawSelection(2, false);
    EXPECT_EQ(renderer.m_nListModel, 100);
    EXPECT_EQ(renderer.m_nListSelection, 100);
    // OpenGL keeps an error until it is read, so this one check covers the whole sequence above.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(RendererScene, OnlyTheTransparentDeckingKindTakesTheProjectsDeckingTransparency)
{
    CRRenderer renderer;
    const short nSaved = m_doc.nGetCommonInt(348);
    // The project setting passes through unchanged for kind 1 and is ignored for the other two,
    // which give 0 even when it is 40.
    const struct
    {
        const char* pszName;
        int nKind;
        short nSetting;
        int nExpected;
    } cases[] = {
        {"solid", 0, 40, 0},
        {"transparent", 1, 40, 40},
        {"line diagram", 2, 40, 0},
        {"transparent with the setting at nought", 1, 0, 0},
        {"transparent at the full setting", 1, 100, 100},
    };
    for (const auto& c : cases)
    {
        m_doc.vSetCommonInt(348, c.nSetting);
        EXPECT_EQ(renderer.nGetReducedDetail(c.nKind), c.nExpected) << c.pszName;
    }
    m_doc.vSetCommonInt(348, nSaved);
}

TEST_F(RendererScene, TheSelectionFilterFollowsTheSelectionMode)
{
    CRRenderer renderer;
    CR3DDrawingObject selected, other;
    CRTruss trussA, trussB;
    // The trusses are locals, so they are taken out of the document again at the end of the test,
    // before they go out of scope.
    m_doc.pGetTrussAr()->Add(&trussA);
    m_doc.pGetTrussAr()->Add(&trussB);
    CRSelAr* pSelection = m_doc.pGetSelection();
    // Mode 0 splits the objects: the model pass takes the unselected ones, the selection pass the
    // selected ones. Mode 1 leaves the model pass empty as long as something drawable is selected,
    // and otherwise draws everything there. Mode 2 hides the other trusses once a truss is
    // selected, keeps the objects that are not trusses, and uses no selection pass. An unknown
    // mode lets nothing through.
    struct Case
    {
        const char* name;
        int nMode;
        std::vector<CObject*> aSelected;
        // Passes of selected, other, trussA, trussB in the model and the
        // selection pass.
        bool abModel[4];
        bool abSelection[4];
        size_t nModelTrusses, nSelectionTrusses;
    } aCases[] = {
        {"normal", 0, {&selected, &trussA}, {false, true, false, true}, {true, false, true, false}, 1, 1},
        {"isolated", 1, {&selected}, {false, false, false, false}, {true, false, false, false}, 0, 0},
        {"isolated without drawable", 1, {}, {true, true, true, true}, {false, false, false, false}, 2, 0},
        {"truss without truss", 2, {&selected}, {true, true, true, true}, {false, false, false, false}, 2, 0},
        {"truss with a truss", 2, {&trussB}, {true, true, false, true}, {false, false, false, false}, 1, 0},
        {"unknown mode", 7, {}, {false, false, false, false}, {false, false, false, false}, 0, 0},
    };
    CObject* apObjects[] = {&selected, &other, &trussA, &trussB};
    for (const Case& c : aCases) {
        pGetKapApp()->m_n3DSelectionMode = c.nMode;
        pSelection->RemoveAll();
        for (CObject* p : c.aSelected)
            pSelection->Add(p);
        for (int nPass = 0; nPass < 2; ++nPass) {
            // This flag tells the filter which pass is running; false is the model pass.
            renderer.m_bHighlight = nPass == 1;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(renderer.bPassesSelection(apObjects[i]), nPass == 0 ? c.abModel[i] : c.abSelection[i])
                    << c.name << " pass " << nPass << " object " << i;
            CObArray aTrusses;
            // The collected trusses have to agree with the filter. In normal mode with trussA
            // selected, the model pass collects trussB and the selection pass trussA, one each.
            renderer.vCollectPassTrusses(aTrusses);
            EXPECT_EQ((size_t)aTrusses.GetSize(), nPass == 0 ? c.nModelTrusses : c.nSelectionTrusses)
                << c.name << " pass " << nPass;
        }
    }
    renderer.m_bHighlight = false;
    m_doc.pGetTrussAr()->RemoveAll();
}

} // namespace kv_renderertest
