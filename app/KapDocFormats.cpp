/*
 * Hands out the formats held by the project data, which must already exist.
 */
#include "app/KapDoc.h"
#include "app/RProjectData.h"

CRFormats* CKapDoc::pGetFormats() { return m_pProjectData->m_pFormats; }
