// Helpers that reach across windows: mouse input after a click opened a
// window, the cursor wrapped round a drag, the cursor in the plan view,
// open documents by path, frames brought forward and messages to every view.
#pragma once

#include "platform/win32/WinTypes.h"

class CGPoint;
class CKapDoc;
class CWnd;

// Waits for the primary button to be up, then drops queued mouse messages.
void vFlushMouseInput();
// A cursor leaving the client area (shrunk by the margin) comes back at the
// opposite edge; the cursor moves only when a coordinate wrapped.
POINT ptWrapCursor(int x, int y, CWnd* pWnd, int nMargin);
// The cursor's world position in the active plan view; true when the view
// shows it. False and the point unchanged without a plan view.
bool bCursorInView(CGPoint& ptWorld);
// Whether a document of that path (in any letter case) is open; with
// bActivate its first view's window comes to the top.
bool bFindOpenDocument(LPCSTR lpszPath, bool bActivate);
void vActivateFrameWindow(CWnd* pWnd, CWnd* pFrame);
// Brings the frame forward only while a top-level window of the class exists.
void vActivateWindowByClass(LPCSTR lpszClass, CWnd* pFrame);
// To every view of every document of every template; posted or sent.
void vBroadcastToViews(bool bPost, UINT nMessage, WPARAM wParam, LPARAM lParam);
// The help program's hand cursor (cursor 106 of "winhlp32.exe" in the
// Windows folder), a copy the caller owns; null when either is missing.
HCURSOR hGetHandCursor();
// Every frame showing the document as its active one: its view rebuilds
// what it caches (command 32987) and the frame is drawn afresh.
void vRefreshDocViews(CKapDoc* pDoc);
// Every frame showing the document as its active one refills its truss list.
void vRefreshListViews(CKapDoc* pDoc);
// ... or only shows the design states its truss list's rows hold now.
void vRefreshListStates(CKapDoc* pDoc);
// The warning of the string id, unless the document's common setting says
// it was turned off for this project; ticking its box turns it off.
void vShowProjectWarning(CKapDoc* pDoc, int nSetting, UINT nStringId);
