// The design files of one truss, as a whole.
#pragma once

class CKapDoc;
class CRTruss;

// Deletes the truss's design files and takes it out of the document's
// design links.
void vDeleteTrussFiles(CKapDoc* pDoc, CRTruss* pTruss);
