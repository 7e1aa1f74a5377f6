// The outside 2D scene the plan view can draw through: an OpenGL scene in
// the view's mapping whose geometry is presented in the view window over
// its background colour.
//
// A pass runs InitScene (the window's DC, its client rectangle in logical
// units and the view's mapping), BeginScene, SetView, SetBackgroundColour,
// then OpenGL drawing in world units, EndScene and Finish. The scene's
// context is current from BeginScene to EndScene. ResetContext drops the
// context after the window changed size.
#pragma once

#include "platform/win32/WinTypes.h"

#include <memory>

class CDC;

class CBrelDraw2D
{
public:
    CBrelDraw2D();
    ~CBrelDraw2D();
    CBrelDraw2D(const CBrelDraw2D&) = delete;
    CBrelDraw2D& operator=(const CBrelDraw2D&) = delete;

    // FALSE when no OpenGL context can be had; the caller then paints its
    // own background and nothing of the scene is shown.
    BOOL InitScene(CDC* pDC, const RECT& rcClient, double dAngle, double dScale, POINT ptOrigin, POINT ptOffset);
    BOOL BeginScene();
    // The projection and the world mapping of InitScene.
    void SetView();
    // Fills the window's client rectangle; the scene's geometry lies over it.
    void SetBackgroundColour(COLORREF cr);
    void EndScene();
    // The geometry drawn since BeginScene reaches the window.
    void Finish();
    void ResetContext();
    BOOL IsReady() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_p;
};
