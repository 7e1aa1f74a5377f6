// The design files of one truss, as a whole.
#pragma once

class CKapDoc;
class CRTruss;

// Deletes the truss's design files and takes it out of the document's
// design links.
void vDeleteTrussFiles(CKapDoc* pDoc, CRTruss* pTruss);

class CObArray;

// Each truss that shares its mark with another truss of the project leaves
// that group: it gets the next free mark of its member type and a copy of
// the group's design file under that name.
void vUnlinkMatchingTrusses(CKapDoc* pDoc, const CObArray& aTrusses);
