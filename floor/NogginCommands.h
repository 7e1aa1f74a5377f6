// The three noggin commands of the main frame: noggins along the selected
// hoist load lines, between a truss and its neighbour, and along both sides
// of every wall. Each asks its dialog first; Cancel changes nothing.
#pragma once

class CGPoint;
class CKapDoc;
class CRTruss;
class CWnd;

enum { ID_NOGGINS_ON_LOAD_LINES = 33228, ID_PERIMETER_NOGGINS = 33313, ID_NOGGINS_BETWEEN_TRUSSES = 33326 };

void vRunNogginsOnLoadLines(CKapDoc* pDoc, CWnd* pParent);
// The neighbour is the truss next to the selected one on the side of the
// point; without it nothing happens.
void vRunNogginsBetweenTrusses(CKapDoc* pDoc, CRTruss* pTruss, const CGPoint& ptCursor, CWnd* pParent);
void vRunPerimeterNoggins(CKapDoc* pDoc, CWnd* pParent);
