// The highest point of a project's building: walls, wall-based planes and
// roof planes.
#pragma once

class CKapDoc;

// Millimetres; 0 when the model holds none of them.
double dGetModelExtreme(CKapDoc* pDoc);
