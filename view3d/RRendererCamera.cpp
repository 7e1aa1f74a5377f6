// The camera of the 3D view: how its values become the projection and
// model-view transforms, and the arithmetic of every camera change.
#include "view3d/RRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/KapApp.h"
#include "commands/RBookmark.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/gl/GL.h"
#include "project/RLightSettings.h"
#include "view3d/RGLViewState.h"
#include "platform/win32/WinMisc.h"
#include "runtime/Profile.h"

namespace {

// Keeps the 3D camera as a few numbers, turns them into OpenGL matrices and changes them for keys,
// mouse, home and standard views. Most changes only write members; the matrices follow at the next
// vApplyCamera, while vAnimateCamera sends the paint messages itself. The two projections share
// the members but use them differently: dZoom scales the picture only in orthographic, while
// perspective comes nearer by moving m_adTarget. That target is a shift in model units along the
// axes of the view, added after the model is rotated. m_adCentre and m_dModelSize must describe
// the model beforehand, because dModelScale links view units to model units.
constexpr double kPi = 3.14159265358979323846;
double dRad(double dDegrees) { return dDegrees * kPi / 180.0; }

// The last two fields name the model axes that run across and up the picture under adAngles, so
// that the zoom can be fitted to the right two extents.
struct CStandardView
{
    int nCommand;
    double adAngles[3];
    int nHorizontal; // 0 x, 1 y, 2 z
    int nVertical;
};
// nGetViewDirection compares against these same angles exactly, so a change here needs the same
// change there.
constexpr CStandardView s_aStandardViews[] = {
    {32957, {-90.0, 0.0, 0.0}, 0, 2},  {32958, {-90.0, 0.0, 180.0}, 0, 2}, {32959, {-90.0, 0.0, 270.0}, 1, 2},
    {32960, {-90.0, 0.0, 90.0}, 1, 2}, {32972, {0.0, 0.0, 0.0}, 0, 1},
};

// The inverse of a 4 by 4 column-major transform; false when singular.
bool bInvert(const double m[16], double out[16])
{
    // The adjugate is built in a local array first, so out keeps its old values on failure and may
    // be the same array as m.
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only a determinant of exactly zero, an infinite one or a NaN is refused; a nearly singular
    // matrix still gets an inverse, with large elements.
    if (det == 0.0 || !std::isfinite(det))
        return false;
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] / det;
    return true;
}

// Right-handed and in degrees, as glRotated turns: 90 takes y = 1, z = 0 to y = 0, z = 1.
void vRotateAboutX(double a, double& y, double& z)
{
    const double c = std::cos(dRad(a)), s = std::sin(dRad(a));
    const double y2 = y * c - z * s, z2 = y * s + z * c;
    y = y2;
    z = z2;
}

// Same convention about y: 90 takes x = 0, z = 1 to x = 1, z = 0. The new values go through
// temporaries because each needs both old ones.
void vRotateAboutY(double a, double& x, double& z)
{
    const double c = std::cos(dRad(a)), s = std::sin(dRad(a));
    const double x2 = x * c + z * s, z2 = -x * s + z * c;
    x = x2;
    z = z2;
}

// An axis without extents gives 0, the same as a flat one, and the fit in vGetStandardView then
// leaves that axis out.
double dExtentOf(const CRExtent& e, int nAxis)
{
    switch (nAxis) {
    case 0: return e.m_xMin.bIsSet() ? e.m_xMax.GetValue() - e.m_xMin.GetValue() : 0.0;
    case 1: return e.m_yMin.bIsSet() ? e.m_yMax.GetValue() - e.m_yMin.GetValue() : 0.0;
    default: return e.m_zMin.bIsSet() ? e.m_zMax.GetValue() - e.m_zMin.GetValue() : 0.0;
    }
}

} // namespace

// Puts the model 3 units in front of the eye. The 3 must match the translations in vApplyCamera,
// which rely on it to turn the look about the eye.
void CRRenderer::vApplyModelOffset() { glTranslated(0.0, 0.0, -3.0); }

void CRRenderer::vGetViewHalfSize(double dAspect, double& w, double& h)
{
    if (dAspect > 1.0) {
        w = dAspect * 1.1;
        h = 1.1;
    } else {
        w = 1.1;
        h = 1.1 / dAspect;
    }
}

// Multiplies onto the current matrix, so the caller loads the identity first. At a distance of 3
// the 40 degree angle shows a half height of 3 * tan 20 = 1.09, close to the orthographic 1.1, so
// a wide window shows the model at about the same size in both projections at zoom 1.
void CRRenderer::vApplyProjection(double dAspect)
{
    if (bOrthographic) {
        double w = 0.0, h = 0.0;
        vGetViewHalfSize(dAspect, w, h);
        glOrtho(-w, w, -h, h, -0.1, 8.0);
    } else
        gluPerspective(40.0, dAspect, (double)0.01f, 20.0);
}

// A window of zero height counts as square, which avoids a division by zero. The model-view matrix
// is left current, so the transforms that follow do not land in the projection.
void CRRenderer::vSetupProjection(int cx, int cy)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    vApplyProjection(cy != 0 ? (double)cx / (double)cy : 1.0);
    glMatrixMode(GL_MODELVIEW);
}

// OpenGL applies the last rotation to the vertices first, so the axes of the earlier calls are
// turned along beforehand. With a roll of 0 the result is the azimuth about the model's own z
// axis, followed by the tilt about the screen's x axis.
void CRRenderer::vRotateModel(double dTiltAngle, double dRollAngle, double dAzimuthAngle)
{
    double ax = 0.0, ay = 1.0, az = 0.0;
    vRotateAboutX(dTiltAngle, ay, az);
    double bx = 0.0, by = 0.0, bz = 1.0;
    vRotateAboutX(dTiltAngle, by, bz);
    vRotateAboutY(dRollAngle, bx, bz);
    glRotated(dAzimuthAngle, bx, by, bz);
    glRotated(dRollAngle, ax, ay, az);
    glRotated(dTiltAngle, 1.0, 0.0, 0.0);
}

// Reads back the whole model-view matrix, including what was on it before vApplyCamera. A singular
// matrix leaves the previous inverse in place, and ptEye then still returns the earlier eye point.
void CRRenderer::vStoreInverse()
{
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    double inv[16];
    if (bInvert(m, inv))
        std::copy(inv, inv + 16, m_adInverse);
}

void CRRenderer::vApplyCamera()
{
    // The eye turns about a point 3 units in front of it.
    glTranslated(0.0, 0.0, 3.0);
    // Turning about the already pitched y axis, with the pitch issued next, equals a turn about
    // the plain y axis followed by the pitch.
    glRotated(dLookTurn, 0.0, std::cos(dRad(dLookPitch)), std::sin(dRad(dLookPitch)));
    glRotated(dLookPitch, 1.0, 0.0, 0.0);
    glTranslated(0.0, 0.0, -3.0);
    // OpenGL transforms a light by the matrix current when it is set. At this point that matrix
    // holds the look but not yet the model's scale and rotation, so the place of this call
    // matters.
    if (m_pLight != nullptr)
        m_pLight->vSetLightDirection();
    const double dScale = dModelScale();
    // Orthographic zoom enlarges x and y only. Depth keeps the plain model scale, so zooming in
    // does not push the model through the fixed near and far planes.
    const double s = bOrthographic ? dScale * dZoom : dScale;
    glScaled(s, s, bOrthographic ? dScale : s);
    glTranslated(m_adTarget[0], m_adTarget[1], m_adTarget[2]);
    vRotateModel(dTilt, dRoll, dAzimuth);
    // Issued last and so applied first: the model turns about its centre, not about the origin of
    // its coordinates.
    glTranslated(-m_adCentre[0], -m_adCentre[1], -m_adCentre[2]);
    // Has to follow the last transform, or ptEye would not be in model coordinates.
    vStoreInverse();
}

// With x = 0 this is the number of model units in one view unit at the current zoom; vWheelZoomAt
// passes its zoom factor as x. A zoom of 0 gives 0 instead of a division by zero.
double CRRenderer::dWalkFactor(double x) const
{
    const double d = dZoom * dModelScale();
    return d == 0.0 ? 0.0 : (1.0 - x) / d;
}

// Returns 0 to 4 for the angles of the standard views and 5 for any other camera. Angles are
// compared exactly and not normalised: an azimuth of 270 gives 2, but -90 gives 5.
int CRRenderer::nGetViewDirection() const
{
    if (dTilt == -90.0 && dRoll == 0.0) {
        if (dAzimuth == 180.0)
            return 0;
        if (dAzimuth == 0.0)
            return 1;
        if (dAzimuth == 270.0)
            return 2;
        if (dAzimuth == 90.0)
            return 3;
    }
    if (dTilt == 0.0 && dRoll == 0.0 && dAzimuth == 0.0)
        return 4;
    return 5;
}

void CRRenderer::vGetCamera(double adTarget[3], double adAngles[3], double& dPitch, double& dTurn,
                            double& dZoomOut) const
{
    std::copy(m_adTarget, m_adTarget + 3, adTarget);
    adAngles[0] = dTilt;
    adAngles[1] = dRoll;
    adAngles[2] = dAzimuth;
    dPitch = dLookPitch;
    dTurn = dLookTurn;
    dZoomOut = dZoom;
}

// The names differ between the two classes: the bookmark's m_dTilt takes the look pitch, while the
// renderer's dTilt goes into m_adViewPoint[0]. vSetCamera must read the fields back in the same
// pairing.
void CRRenderer::vStoreCamera(CRBookmark* pBookmark) const
{
    if (pBookmark == nullptr)
        return;
    pBookmark->m_adViewPoint[0] = dTilt;
    pBookmark->m_adViewPoint[1] = dRoll;
    pBookmark->m_adViewPoint[2] = dAzimuth;
    std::copy(m_adTarget, m_adTarget + 3, pBookmark->m_adShift);
    pBookmark->m_dTilt = dLookPitch;
    pBookmark->m_dTurn = dLookTurn;
    pBookmark->m_dZoom = dZoom;
    pBookmark->m_bOrthographic = bOrthographic;
}

void CRRenderer::vSetCamera(const CRBookmark* pBookmark)
{
    if (pBookmark == nullptr)
        return;
    dTilt = pBookmark->m_adViewPoint[0];
    dRoll = pBookmark->m_adViewPoint[1];
    dAzimuth = pBookmark->m_adViewPoint[2];
    std::copy(pBookmark->m_adShift, pBookmark->m_adShift + 3, m_adTarget);
    dLookPitch = pBookmark->m_dTilt;
    dLookTurn = pBookmark->m_dTurn;
    dZoom = pBookmark->m_dZoom;
    bOrthographic = pBookmark->m_bOrthographic;
}

void CRRenderer::vStoreHome()
{
    m_adHomeAngles[0] = dTilt;
    m_adHomeAngles[1] = dRoll;
    m_adHomeAngles[2] = dAzimuth;
    std::copy(m_adTarget, m_adTarget + 3, m_adHomeTarget);
}

// The home keeps only angles and target, so the look and the zoom return to fixed values. The
// projection kind stays as it is.
void CRRenderer::vRestoreHome()
{
    std::copy(m_adHomeTarget, m_adHomeTarget + 3, m_adTarget);
    dTilt = m_adHomeAngles[0];
    dRoll = m_adHomeAngles[1];
    dAzimuth = m_adHomeAngles[2];
    dLookPitch = dLookTurn = 0.0;
    dZoom = 1.0;
}

void CRRenderer::vGetHomeCamera(double adTarget[3], double adAngles[3]) const
{
    std::copy(m_adHomeTarget, m_adHomeTarget + 3, adTarget);
    std::copy(m_adHomeAngles, m_adHomeAngles + 3, adAngles);
}

// Always sets the target to 0 and the zoom to 1, but leaves adAngles untouched for an unknown
// command, so callers fill it beforehand. Without a usable window the angles are still set and the
// zoom stays 1.
void CRRenderer::vGetStandardView(CWnd* pView, int nCommand, double adTarget[3], double adAngles[3],
                                  double& dZoomOut) const
{
    dZoomOut = 1.0;
    adTarget[0] = adTarget[1] = adTarget[2] = 0.0;
    const CStandardView* pFound = nullptr;
    for (const CStandardView& v : s_aStandardViews)
        if (v.nCommand == nCommand)
            pFound = &v;
    if (pFound == nullptr)
        return;
    std::copy(pFound->adAngles, pFound->adAngles + 3, adAngles);
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    pView->GetClientRect(&rc);
    if (rc.Height() == 0)
        return;
    const double rh = dExtentOf(m_extent, pFound->nHorizontal) / m_dModelSize;
    const double rv = dExtentOf(m_extent, pFound->nVertical) / m_dModelSize;
    double w = 0.0, h = 0.0;
    vGetViewHalfSize((double)rc.Width() / (double)rc.Height(), w, h);
    // A model flat in one axis of the view is fitted by the other alone.
    const double dFitH = rh != 0.0 ? w / rh : HUGE_VAL;
    const double dFitV = rv != 0.0 ? h / rv : HUGE_VAL;
    // The tighter direction decides, and 0.9 lets the model fill nine tenths of it. For extents of
    // 10 by 4, a model size of 10 and a 2:1 window, the fits are 2.2 / 1 = 2.2 and 1.1 / 0.4 =
    // 2.75, so the zoom is 1.98. If both extents are 0 the fit is infinite and the zoom stays 1.
    const double dFit = std::min(dFitH, dFitV);
    if (std::isfinite(dFit))
        dZoomOut = 0.9 * dFit;
}

// Computes where vGoHome would lead in the current projection, without moving the camera. The look
// angles are not handed out; vGoHome sets them to 0.
void CRRenderer::vGetOrthoCamera(CWnd* pView, double adTarget[3], double adAngles[3], double& dZoomOut) const
{
    if (bOrthographic) {
        vGetStandardView(pView, nOrthoDirection, adTarget, adAngles, dZoomOut);
        return;
    }
    dZoomOut = 1.0;
    vGetHomeCamera(adTarget, adAngles);
}

void CRRenderer::vGoHome(CWnd* pView)
{
    if (!bOrthographic) {
        vRestoreHome();
        return;
    }
    // In orthographic, home is the direction chosen last, fitted anew to the present window, and
    // not the stored home.
    dLookPitch = dLookTurn = 0.0;
    double adAngles[3] = {dTilt, dRoll, dAzimuth};
    vGetStandardView(pView, nOrthoDirection, m_adTarget, adAngles, dZoom);
    dTilt = adAngles[0];
    dRoll = adAngles[1];
    dAzimuth = adAngles[2];
}

void CRRenderer::vSetOrthoView(CWnd* pView, int nCommand)
{
    double adAngles[3] = {dTilt, dRoll, dAzimuth};
    vGetStandardView(pView, nCommand, m_adTarget, adAngles, dZoom);
    dTilt = adAngles[0];
    dRoll = adAngles[1];
    dAzimuth = adAngles[2];
    nOrthoDirection = nCommand;
    bOrthographic = true;
}

// The arguments work both ways. Switching off writes the orthographic camera into them and goes to
// the stored home; switching on takes the camera from them, so the caller keeps the values between
// two calls.
void CRRenderer::vToggleOrtho(double adTarget[3], double adAngles[3], double& dZoomInOut)
{
    const bool bWasOn = bOrthographic;
    bOrthographic = !bOrthographic;
    if (bWasOn) {
        std::copy(m_adTarget, m_adTarget + 3, adTarget);
        adAngles[0] = dTilt;
        adAngles[1] = dRoll;
        adAngles[2] = dAzimuth;
        dZoomInOut = dZoom;
        vRestoreHome();
        return;
    }
    dZoom = dZoomInOut;
    std::copy(adTarget, adTarget + 3, m_adTarget);
    dTilt = adAngles[0];
    dRoll = adAngles[1];
    dAzimuth = adAngles[2];
}

// Shift turns the model, Ctrl turns the look, neither key pans, and both together do nothing. Axis
// 0 is horizontal, axis 1 vertical, and other values have no effect.
void CRRenderer::vKeyMove(bool bShift, bool bCtrl, int nAxis, double dAngleStep, double dPanStep)
{
    if (bShift && bCtrl)
        return;
    if (bShift) {
        if (nAxis == 0)
            dAzimuth += dAngleStep;
        else if (nAxis == 1)
            dTilt += dAngleStep;
        return;
    }
    if (bCtrl) {
        if (nAxis == 0)
            dLookTurn += dAngleStep;
        else if (nAxis == 1)
            dLookPitch += dAngleStep;
        return;
    }
    double p = dPanStep;
    // Only the sign of dPanStep counts here. The step is a tenth of the view's shorter side, 2 *
    // 1.1 units, whatever the zoom: a model size of 10000 gives 0.22 / 0.0002 = 1100 model units
    // at zoom 1 and 550 at zoom 2.
    if (bOrthographic)
        p = (p > 0.0 ? 1.0 : -1.0) * 2.2 * 0.1 / (dModelScale() * dZoom);
    if (nAxis == 0)
        m_adTarget[0] += p;
    else if (nAxis == 1)
        m_adTarget[1] += p;
}

// The shift has the length of d for any look angles. With a look pitch of 0, moving away takes d
// off z at a turn of 0 and adds d to x at a turn of 90.
void CRRenderer::vDolly(bool bAway, double d)
{
    const double dSign = bAway ? 1.0 : -1.0;
    const double s = std::sin(dRad(dLookTurn)) * d;
    m_adTarget[0] += dSign * std::cos(dRad(dLookPitch)) * s;
    m_adTarget[1] += dSign * std::sin(dRad(dLookPitch)) * s;
    m_adTarget[2] -= dSign * std::cos(dRad(dLookTurn)) * d;
}

// Orthographic ignores bAway, so the caller expresses the direction through dFactor, above 1 to
// enlarge. Perspective ignores dFactor, because dZoom does not alter its picture.
void CRRenderer::vKeyZoom(bool bAway, double d, double dFactor)
{
    if (bOrthographic)
        dZoom *= dFactor;
    else
        vDolly(bAway, d);
}

void CRRenderer::vDragZoom(double dFactor, double d, double dTurn)
{
    if (bOrthographic) {
        dZoom *= dFactor;
        return;
    }
    vDolly(true, d);
    dAzimuth += dTurn;
}

void CRRenderer::vDragPan(CWnd* pView, const POINT& ptFrom, const POINT& ptTo)
{
    if (!bOrthographic) {
        // Perspective pans a fixed 25 model units per pixel; y is subtracted because window
        // coordinates grow downwards.
        m_adTarget[0] += (ptTo.x - ptFrom.x) * 25.0;
        m_adTarget[1] -= (ptTo.y - ptFrom.y) * 25.0;
        return;
    }
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    // Both points through the transforms of the last frame, each at the
    // depth drawn under it: the move on screen becomes a move of the target.
    CRect rc;
    pView->GetClientRect(&rc);
    const CRGLViewState state(rc);
    const CGPoint a = state.UnprojectPixel(ptFrom);
    const CGPoint b = state.UnprojectPixel(ptTo);
    // The factor vApplyCamera puts on x and y; dividing by it turns the move into model units, in
    // which the target is kept.
    const double d = dModelScale() * dZoom;
    if (d == 0.0)
        return;
    m_adTarget[0] += (b.x - a.x) / d;
    m_adTarget[1] += (b.y - a.y) / d;
}

void CRRenderer::vZoomToRect(const CGPoint& p1, const CGPoint& p2, double dFactor)
{
    // Taken before dZoom changes, since the rectangle's corners belong to the old zoom. The shift
    // brings the middle of the rectangle to the centre of the view.
    const double f = dWalkFactor(0.0);
    m_adTarget[0] -= (p1.x + p2.x) * 0.5 * f;
    m_adTarget[1] -= (p1.y + p2.y) * 0.5 * f;
    dZoom *= dFactor;
}

void CRRenderer::vWheelZoomAt(const CGPoint& pt, double dFactor)
{
    // Chosen so that the point under pt stays there while the zoom changes, which again needs the
    // old dZoom. With scale 0.001, zoom 1, factor 2 and pt.x 0.5, k is -500 and the target moves
    // by -250; what lay at 500 now lies at 250, and 250 * 0.001 * 2 is 0.5 again.
    const double k = dFactor == 0.0 ? 1.0 : dWalkFactor(dFactor) / dFactor;
    m_adTarget[0] += k * pt.x;
    m_adTarget[1] += k * pt.y;
    dZoom *= dFactor;
}

int CRRenderer::nGetAnimationSteps(double dDistance, double dAzimuthChange)
{
    const int n = iGetProfileInt("InfoSettings", "AnimationSteps", 10, CKapApp::strGetIniPath(TRUE));
    if (n == 0)
        return 0;
    // The square root makes long moves take relatively fewer steps, up to n from a distance of
    // 9000. With n = 10, a distance of 2250 gives 1.5 / 3 * 10 = 5 steps, and an azimuth change of
    // 180 degrees also gives 5.
    const double d = std::trunc(std::min(std::sqrt(dDistance / 1000.0) / 3.0 * n, (double)n));
    const double e = std::fabs(dAzimuthChange) / 360.0 * n;
    return (int)std::max(e, d);
}

void CRRenderer::vAnimateCamera(CWnd* pView, int nMsPerStep, const double adTarget[3], const double adAngles[3],
                                double dPitch, double dTurn, double dZoomTo)
{
    const double dx = adTarget[0] - m_adTarget[0], dy = adTarget[1] - m_adTarget[1],
                 dz = adTarget[2] - m_adTarget[2];
    const double dDistance = std::sqrt(dx * dx + dy * dy + dz * dz);
    double u = adAngles[2] - dAzimuth;
    // Brings the change into -180 to 180 for the step count: from 350 to 10 counts as 20 degrees,
    // not 340.
    while (u > 180.0)
        u -= 360.0;
    while (u < -180.0)
        u += 360.0;
    const int nSteps = nGetAnimationSteps(dDistance, u);
    // SendMessage returns only when the window has handled the paint, so each step is drawn before
    // the next one. The loop fetches no messages, so invalidating alone would not show the steps.
    auto vPaint = [&]() {
        if (pView != nullptr && pView->GetSafeHwnd() != nullptr) {
            InvalidateRect(pView->GetSafeHwnd(), nullptr, TRUE);
            SendMessage(pView->GetSafeHwnd(), WM_PAINT, 0, 0);
        }
    };
    // adOld, adNew and vApply share one order of the nine values; a new camera value has to go
    // into all three at the same place.
    const double adOld[9] = {m_adTarget[0], m_adTarget[1], m_adTarget[2], dTilt, dRoll, dAzimuth,
                             dLookPitch, dLookTurn, dZoom};
    const double adNew[9] = {adTarget[0], adTarget[1], adTarget[2], adAngles[0], adAngles[1], adAngles[2],
                             dPitch, dTurn, dZoomTo};
    auto vApply = [&](const double* p) {
        m_adTarget[0] = p[0];
        m_adTarget[1] = p[1];
        m_adTarget[2] = p[2];
        dTilt = p[3];
        dRoll = p[4];
        dAzimuth = p[5];
        dLookPitch = p[6];
        dLookTurn = p[7];
        dZoom = p[8];
    };
    // A negative time means no animation: one jump and one paint. Zero still runs through the
    // steps, but without pauses.
    if (nMsPerStep < 0) {
        vApply(adNew);
        vPaint();
        return;
    }
    if (nSteps > 0) {
        for (int i = 1; i <= nSteps; ++i) {
            const double f = (double)i / nSteps;
            double adNow[9];
            for (int k = 0; k < 9; ++k)
                adNow[k] = adOld[k] + (adNew[k] - adOld[k]) * f;
            vApply(adNow);
            vPaint();
            if (nMsPerStep > 0)
                Sleep((DWORD)nMsPerStep);
        }
    } else {
        const int n = iGetProfileInt("InfoSettings", "AnimationSteps", 10, CKapApp::strGetIniPath(TRUE));
        // Without steps the wait is half of what a full animation would pause, at most 800 ms: 50
        // ms and 10 steps give 250 ms.
        Sleep((DWORD)std::min(nMsPerStep * n / 2, 800));
    }
    // Sets the exact target values, because the interpolated ones may carry rounding errors that
    // the exact comparisons in nGetViewDirection would not accept.
    vApply(adNew);
}
