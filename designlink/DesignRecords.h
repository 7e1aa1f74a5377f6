// Keeping the document's trusses in step with the design results on disk.
#pragma once

class CKapDoc;

// After design results were deleted: the metalwork saved in the result
// files belonged to those results and goes too, and every designed truss
// whose result data went falls back to needing a design.
void vUpdateDesignRecords(CKapDoc* pDoc);
