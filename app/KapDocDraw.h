// What the document's drawing passes need from classes that register it:
// which braces are plywood braces.
#pragma once

#include "platform/win32/WinTypes.h"

#include <vector>

class CDC;
class CKapDoc;
class CRDrawContext;
class CRObject;
class CRTruss;

// The bracing registers which of its braces are plywood braces; without it
// every brace is drawn by the plain brace pass.
using PFN_IS_PLYWOOD_BRACE = bool (*)(CRObject* pBrace);
void vSetPlywoodBraceTest(PFN_IS_PLYWOOD_BRACE pfn);

// Adds the rectangle of a text that could not be drawn to the rectangles of
// one text pass, merging it with a near one (left edges within 100, a
// horizontal edge within 500 or spanning each other) and the union onwards.
void vCollectFailedTextRect(std::vector<RECT>& aRects, const RECT& rcNew);
