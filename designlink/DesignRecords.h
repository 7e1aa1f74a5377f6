// Keeping the document's trusses in step with the design results on disk.
#pragma once

class CKapDoc;

// After design results were deleted: every designed truss of the document
// whose result data went with them falls back to needing a design.
void vUpdateDesignRecords(CKapDoc* pDoc);
