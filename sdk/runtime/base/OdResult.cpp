#include "sdk/runtime/base/OdResult.h"

namespace {

constexpr int kResultCount = kOdResultCount;

const char* const kResultNames[kResultCount] = {
    "eOk",
    "eMakeMeProxy",
    "eInvalidDrawing",
    "eNotImplementedYet",
    "eNotApplicable",
    "eInvalidInput",
    "eInvalidFiler",
    "eAmbiguousInput",
    "eAmbiguousOutput",
    "eOutOfMemory",
    "eNoInterface",
    "eBufferTooSmall",
    "eInvalidOpenState",
    "eUnsupportedMethod",
    "eEntityInInactiveLayout",
    "eDuplicateHandle",
    "eNullHandle",
    "eBrokenHandle",
    "eUnknownHandle",
    "eHandleInUse",
    "eNullObjectPointer",
    "eNullObjectId",
    "eNullBlockName",
    "eContainerNotEmpty",
    "eNullEntityPointer",
    "eIllegalEntityType",
    "eKeyNotFound",
    "eDuplicateKey",
    "eInvalidIndex",
    "eCharacterNotFound",
    "eDuplicateIndex",
    "eAlreadyInDb",
    "eOutOfDisk",
    "eDeletedEntry",
    "eNegativeValueNotAllowed",
    "eInvalidExtents",
    "eInvalidAdsName",
    "eInvalidSymbolTableName",
    "eInvalidKey",
    "eWrongObjectType",
    "eWrongDatabase",
    "eObjectToBeDeleted",
    "eInvalidFileVersion",
    "eAnonymousEntry",
    "eIllegalReplacement",
    "eEndOfObject",
    "eEndOfFile",
    "eFileExists",
    "eCantOpenFile",
    "eFileCloseError",
    "eFileWriteError",
    "eNoFileName",
    "eFilerError",
    "eFileAccessErr",
    "eFileSystemErr",
    "eFileInternalErr",
    "eFileTooManyOpen",
    "eFileNotFound",
    "eUnknownFileType",
    "eIsReading",
    "eIsWriting",
    "eNotOpenForRead",
    "eNotOpenForWrite",
    "eNotThatKindOfClass",
    "eInvalidBlockName",
    "eMissingDxfField",
    "eDuplicateDxfField",
    "eInvalidGroupCode",
    "eInvalidResBuf",
    "eBadDxfSequence",
    "eInvalidRoundTripR14Data",
    "eVertexAfterFace",
    "eInvalidVertexIndex",
    "eOtherObjectsBusy",
    "eMustFirstAddBlockToDb",
    "eCannotNestBlockDefs",
    "eDwgRecoveredOK",
    "eDwgNotRecoverable",
    "eDxfPartiallyRead",
    "eDxfReadAborted",
    "eDxbPartiallyRead",
    "eDwgCRCError",
    "eDwgSentinelDoesNotMatch",
    "eDwgObjectImproperlyRead",
    "eNoInputFiler",
    "eDwgNeedsAFullSave",
    "eDxbReadAborted",
    "eDwkLockFileFound",
    "eWasErased",
    "ePermanentlyErased",
    "eWasOpenForRead",
    "eWasOpenForWrite",
    "eWasOpenForUndo",
    "eWasNotifying",
    "eWasOpenForNotify",
    "eOnLockedLayer",
    "eMustOpenThruOwner",
    "eSubentitiesStillOpen",
    "eAtMaxReaders",
    "eIsWriteProtected",
    "eIsXRefObject",
    "eNotAnEntity",
    "eHadMultipleReaders",
    "eInvalidBlkRecordName",
    "eDuplicateRecordName",
    "eNotXrefBlock",
    "eEmptyRecordName",
    "eXRefDependent",
    "eSelfReference",
    "eMissingSymbolTable",
    "eMissingSymbolTableRec",
    "eWasNotOpenForWrite",
    "eCloseWasNotifying",
    "eCloseModifyAborted",
    "eClosePartialFailure",
    "eCloseFailObjectDamaged",
    "eCannotBeErasedByCaller",
    "eCannotBeResurrected",
    "eInsertAfter",
    "eFixedAllErrors",
    "eLeftErrorsUnfixed",
    "eUnrecoverableErrors",
    "eNoDatabase",
    "eXdataSizeExceeded",
    "eCannotSaveHatchRoundtrip",
    "eHatchHasInconsistentPatParams",
    "eRegappIdNotFound",
    "eRepeatEntity",
    "eRecordNotInTable",
    "eIteratorDone",
    "eNullIterator",
    "eNotInBlock",
    "eOwnerNotInDatabase",
    "eOwnerNotOpenForRead",
    "eOwnerNotOpenForWrite",
    "eExplodeBeforeTransform",
    "eCannotScaleNonOrtho",
    "eCannotScaleNonUniformly",
    "eNotInDatabase",
    "eNotCurrentDatabase",
    "eIsAnEntity",
    "eCannotChangeActiveViewport",
    "eNotInPaperspace",
    "eCommandWasInProgress",
    "eGeneralModelingFailure",
    "eOutOfRange",
    "eNonCoplanarGeometry",
    "eDegenerateGeometry",
    "eInvalidAxis",
    "ePointNotOnEntity",
    "eSingularPoint",
    "eInvalidOffset",
    "eNonPlanarEntity",
    "eCannotExplodeEntity",
    "eStringTooLong",
    "eInvalidSymTableFlag",
    "eUndefinedLineType",
    "eInvalidTextStyle",
    "eTooFewLineTypeElements",
    "eTooManyLineTypeElements",
    "eExcessiveItemCount",
    "eIgnoredLinetypeRedef",
    "eBadUCS",
    "eBadPaperspaceView",
    "eSomeInputDataLeftUnread",
    "eNoInternalSpace",
    "eInvalidDimStyle",
    "eInvalidLayer",
    "eInvalidMlineStyle",
    "eDwgNeedsRecovery",
    "eRecoveryFailed",
    "eDeleteEntity",
    "eInvalidFix",
    "eBadLayerName",
    "eLayerGroupCodeMissing",
    "eBadColor",
    "eBadColorIndex",
    "eBadLinetypeName",
    "eBadLinetypeScale",
    "eBadVisibilityValue",
    "eProperClassSeparatorExpected",
    "eBadLineWeightValue",
    "ePagerError",
    "eOutOfPagerMemory",
    "ePagerWriteError",
    "eWasNotForwarding",
    "eInvalidIdMap",
    "eInvalidOwnerObject",
    "eOwnerNotSet",
    "eWrongSubentityType",
    "eTooManyVertices",
    "eTooFewVertices",
    "eNoActiveTransactions",
    "eTransactionIsActive",
    "eNotTopTransaction",
    "eTransactionOpenWhileCommandEnded",
    "eInProcessOfCommitting",
    "eNotNewlyCreated",
    "eLongTransReferenceError",
    "eNoWorkSet",
    "eAlreadyInGroup",
    "eNotInGroup",
    "eBadDwgFile",
    "eInvalidREFIID",
    "eInvalidNormal",
    "eInvalidStyle",
    "eCannotRestoreFromAcisFile",
    "eEmptyAcisFile",
    "eNLSFileNotAvailable",
    "eNotAllowedForThisProxy",
    "eNotSupportedInDwgApi",
    "ePolyWidthLost",
    "eNullExtents",
    "eExplodeAgain",
    "eBadDwgHeader",
    "eLockViolation",
    "eLockConflict",
    "eDatabaseObjectsOpen",
    "eLockChangeInProgress",
    "eVetoed",
    "eNoDocument",
    "eNotFromThisDocument",
    "eLISPActive",
    "eTargetDocNotQuiescent",
    "eDocumentSwitchDisabled",
    "eInvalidContext",
    "eCreateFailed",
    "eCreateInvalidName",
    "eSetFailed",
    "eDelDoesNotExist",
    "eDelIsModelSpace",
    "eDelLastLayout",
    "eDelUnableToSetCurrent",
    "eDelUnableToFind",
    "eRenameDoesNotExist",
    "eRenameIsModelSpace",
    "eRenameInvalidLayoutName",
    "eRenameLayoutAlreadyExists",
    "eRenameInvalidName",
    "eCopyDoesNotExist",
    "eCopyIsModelSpace",
    "eCopyFailed",
    "eCopyInvalidName",
    "eCopyNameExists",
    "eProfileDoesNotExist",
    "eInvalidProfileName",
    "eProfileIsInUse",
    "eRegistryAccessError",
    "eRegistryCreateError",
    "eBadDxfFile",
    "eUnknownDxfFileFormat",
    "eMissingDxfSection",
    "eInvalidDxfSectionName",
    "eNotDxfHeaderGroupCode",
    "eUndefinedDxfGroupCode",
    "eNotInitializedYet",
    "eInvalidDxf2dPoint",
    "eInvalidDxf3dPoint",
    "eBadlyNestedAppData",
    "eIncompleteBlockDefinition",
    "eIncompleteComplexObject",
    "eBlockDefInEntitySection",
    "eNoBlockBegin",
    "eDuplicateLayerName",
    "eBadPlotStyleName",
    "eDuplicateBlockName",
    "eBadPlotStyleType",
    "eBadPlotStyleNameHandle",
    "eUndefineShapeName",
    "eDuplicateBlockDefinition",
    "eMissingBlockName",
    "eBinaryDataSizeExceeded",
    "eObjectIsReferenced",
    "eInvalidThumbnailBitmap",
    "eGuidNoAddress",
    "eMustBe0to2",
    "eMustBe0to3",
    "eMustBe0to4",
    "eMustBe0to5",
    "eMustBe0to8",
    "eMustBe1to8",
    "eMustBe1to15",
    "eMustBePositive",
    "eMustBeNonNegative",
    "eMustBeNonZero",
    "eMustBe1to6",
    "eNoPlotStyleTranslationTable",
    "ePlotStyleInColorDependentMode",
    "eMaxLayouts",
    "eNoClassId",
    "eUndoOperationNotAvailable",
    "eUndoNoGroupBegin",
    "eHatchTooDense",
    "eOpenFileCancelled",
    "eNotHandled",
    "eLibIntegrityBroken",
    "eAlreadyActive",
    "eAlreadyInactive",
    "eCodepageNotFound",
    "eIncorrectInitFileVersion",
    "eInternalFreetypeError",
    "eNoUCSPresent",
    "eBadObjType",
    "eBadProtocolExtension",
    "eHatchInvalidPatternName",
    "eNotTransactionResident",
    "eDwgFileIsEncrypted",
    "eInvalidPassword",
    "eDecryptionError",
    "eArithmeticOverflow",
    "eSkipObjPaging",
    "eStopPaging",
    "eInvalidDimStyleResBufData",
    "eExtendedError",
    "eGripOpFailure",
    "eGripOpNoRedrawGrip",
    "eGripOpGripHotToWarm",
    "eGripOpGetNewGripPoints",
    "eUnsupportedEarlyDwgVersion",
    "eCannotChangeColumnType",
    "eCustomSizeNotPossible",
    "eDataLinkAdapterNotFound",
    "eDataLinkBadConnectionString",
    "eDataLinkConnectionFailed",
    "eDataLinkInvalidAdapterId",
    "eDataLinkNotFound",
    "eDataLinkNotUpdatedYet",
    "eDataLinkOtherError",
    "eDataLinkSourceIsWriteProtected",
    "eDataLinkSourceNotFound",
    "eDeviceNotFound",
    "eDwgCrcDoesNotMatch",
    "eDwgShareDemandLoad",
    "eDwgShareReadAccess",
    "eDwgShareWriteAccess",
    "eFileMissingSections",
    "eFileSharingViolation",
    "eFiniteStateMachineError",
    "eGraphicsNotGenerated",
    "eHandleExists",
    "eIgnoredLinetypeRedefinition",
    "eIncompatiblePlotSettings",
    "eInternetBadPath",
    "eInternetBase",
    "eInternetCreateInternetSessionFailed",
    "eInternetDirectoryFull",
    "eInternetDiskFull",
    "eInternetFileAccessDenied",
    "eInternetFileGenericError",
    "eInternetFileNotFound",
    "eInternetFileOpenFailed",
    "eInternetGenericException",
    "eInternetHardwareError",
    "eInternetHttpAccessDenied",
    "eInternetHttpBadGateway",
    "eInternetHttpBadMethod",
    "eInternetHttpBadRequest",
    "eInternetHttpConflict",
    "eInternetHttpGatewayTimeout",
    "eInternetHttpLengthRequired",
    "eInternetHttpNoAcceptableResponse",
    "eInternetHttpNotSupported",
    "eInternetHttpObjectNotFound",
    "eInternetHttpOpenRequestFailed",
    "eInternetHttpPaymentRequired",
    "eInternetHttpPreconditionFailure",
    "eInternetHttpProxyAuthorizationRequired",
    "eInternetHttpRequestForbidden",
    "eInternetHttpRequestTooLarge",
    "eInternetHttpResourceGone",
    "eInternetHttpServerError",
    "eInternetHttpServiceUnavailable",
    "eInternetHttpTimedOut",
    "eInternetHttpUnsupportedMedia",
    "eInternetHttpUriTooLong",
    "eInternetHttpVersionNotSupported",
    "eInternetInCache",
    "eInternetInternetError",
    "eInternetInternetSessionConnectFailed",
    "eInternetInternetSessionOpenFailed",
    "eInternetInvalidAccessType",
    "eInternetInvalidFileHandle",
    "eInternetNoInternetSupport",
    "eInternetNotAnUrl",
    "eInternetNotImplemented",
    "eInternetNoWinInternet",
    "eInternetOK",
    "eInternetOldWinInternet",
    "eInternetProtocolNotSupported",
    "eInternetSharingViolation",
    "eInternetTooManyOpenFiles",
    "eInternetUnknownError",
    "eInternetUserCancelledTransfer",
    "eInternetValidUrl",
    "eInvalidEngineState",
    "eInvalidFaceVertexIndex",
    "eInvalidFileExtension",
    "eInvalidMeshVertexIndex",
    "eInvalidObjectId",
    "eInvalidPlotArea",
    "eInvalidPlotInfo",
    "eInvalidView",
    "eInvalidWindowArea",
    "eInvalidXrefObjectId",
    "eLayoutNotCurrent",
    "eMakeMeProxyAndResurrect",
    "eMustPlotToFile",
    "eCannotPlotToFile",
    "eNoCurrentConfig",
    "eNoErrorHandler",
    "eNoLabelBlock",
    "eNoLayout",
    "eNoMatchingMedia",
    "eNonePlotDevice",
    "eNoThumbnailBitmap",
    "eNotMultiPageCapable",
    "eNoViewAssociation",
    "eNullPtr",
    "eNumberOfCopiesNotSupported",
    "eObsoleteFileFormat",
    "ePageCancelled",
    "ePlotAlreadyStarted",
    "ePlotCancelled",
    "eRepeatedDwgRead",
    "eRowsMustMatchColumns",
    "eSecErrorCipherNotSupported",
    "eSecErrorComputingSignature",
    "eSecErrorDecryptingData",
    "eSecErrorEncryptingData",
    "eSecErrorGeneratingTimestamp",
    "eSecErrorReadingFile",
    "eSecErrorWritingFile",
    "eSecErrorWritingSignature",
    "eSecInitializationFailure",
    "eSecInvalidDigitalId",
    "eLoadFailed",
    "eSubSelectionSetEmpty",
    "eUnableToGetLabelBlock",
    "eUnableToGetViewAssociation",
    "eUnableToRemoveAssociation",
    "eUnableToSetLabelBlock",
    "eUnableToSetViewAssociation",
    "eUnableToSyncModelView",
    "eUnsupportedFileFormat",
    "eUserBreak",
    "eWasNotErased",
    "eWrongCellType",
    "eTxError",
    "eHiddenLayerNotAllowed",
    "eInvalidLicense",
    "eIncorrectDatabaseType",
    "eInvalidCategory",
    "eCryptProviderUnavailable",
    "eInvalidNumPCurves",
    "eNoTrimmigLoop",
    "eBrokenTrimmingLoop",
    "eBadApexLoop",
    "eLoopNotClosed",
    "eLoopIsNotOnFace",
    "eLoopSelfIntersecting",
    "eInvalidIntervals",
    "eEmptySet",
    "eInfinite",
    "eDataTooLarge",
    "eSyntaxError",
    "eDisabledInConfig",
    "eCantSetEnvVar",
    "eInvalidSurface",
    "eInvalidOrientation",
    "eLoopsIntersecting",
    "eInvalidEdge",
    "eNullEdgeCurve",
    "eNullFaceSurface",
    "eStartOrEndPntNotSet",
    "eIntervalIsTooShort",
    "eCurveLengthIsTooShort",
    "eCurveEndsMissed",
    "ePointNotOnCurve",
    "eInvalidProps",
    "eInvalidCurve",
    "eDiscontinuousCurve",
    "eParamHasNoValue",
    "eBrFileMissed",
    "eBrBrepMissed",
    "eBrComplexMissed",
    "eBrShellMissed",
    "eBrFaceMissed",
    "eBrLoopMissed",
    "eBrEdgeMissed",
    "eBrVertexMissed",
    "eBrEmptyLoop",
    "eCellNotFound",
    "eInvalidElementState",
    "eNoIntersections",
    "eMSmemcpySecureInvalidParameter",
    "eMSmemmoveSecureInvalidParameter",
    "eDaiInternalError",
    "eIncorrectSchema",
    "eUnsupportedSchema",
    "eEmptyRepository",
    "eFailedToEvaluate",
    "eFailedToEvaluateDependents",
    "eInvalidExpression",
    "eCyclicDependency",
};

const char* const kResultMessages[kResultCount] = {
    "No error",                                                                                                  // 0
    "Make me proxy",                                                                                             // 1
    "Invalid Drawing",                                                                                           // 2
    "Not implemented yet",                                                                                       // 3
    "Not applicable",                                                                                            // 4
    "Invalid input",                                                                                             // 5
    "Invalid filer",                                                                                             // 6
    "Ambiguous input",                                                                                           // 7
    "Ambiguous output",                                                                                          // 8
    "Out of memory",                                                                                             // 9
    "No interface",                                                                                              // 10
    "Buffer is too small",                                                                                       // 11
    "Invalid open state",                                                                                        // 12
    "Unsupported method",                                                                                        // 13
    "Entity is in inactive Layout",                                                                              // 14
    "Handle already exists",                                                                                     // 15
    "Null handle",                                                                                               // 16
    "Broken handle",                                                                                             // 17
    "Unknown handle",                                                                                            // 18
    "Handle in use",                                                                                             // 19
    "Null object pointer",                                                                                       // 20
    "Null object id",                                                                                            // 21
    "Null Block name",                                                                                           // 22
    "Container is not empty",                                                                                    // 23
    "Null entity pointer",                                                                                       // 24
    "Illegal entity type",                                                                                       // 25
    "Key not found",                                                                                             // 26
    "Duplicate key",                                                                                             // 27
    "Invalid index",                                                                                             // 28
    "Character not found",                                                                                       // 29
    "Duplicate index",                                                                                           // 30
    "Already in Database",                                                                                       // 31
    "Out of disk",                                                                                               // 32
    "Deleted entry",                                                                                             // 33
    "Negative value not allowed",                                                                                // 34
    "Invalid extents",                                                                                           // 35
    "Invalid ads name",                                                                                          // 36
    "Invalid Symbol Table name",                                                                                 // 37
    "Invalid key",                                                                                               // 38
    "Wrong object type",                                                                                         // 39
    "Wrong Database",                                                                                            // 40
    "Object to be deleted",                                                                                      // 41
    "Invalid file version",                                                                                      // 42
    "Anonymous entry",                                                                                           // 43
    "Illegal replacement",                                                                                       // 44
    "End of oject",                                                                                              // 45
    "Unexpected end of file",                                                                                    // 46
    "File exists",                                                                                               // 47
    "Can't open file",                                                                                           // 48
    "File close error",                                                                                          // 49
    "File write error",                                                                                          // 50
    "No file name",                                                                                              // 51
    "Filer error",                                                                                               // 52
    "File access error",                                                                                         // 53
    "File system error",                                                                                         // 54
    "File internal error",                                                                                       // 55
    "Too many open files",                                                                                       // 56
    "File not found",                                                                                            // 57
    "Unknown file type",                                                                                         // 58
    "Is reading",                                                                                                // 59
    "Is writing",                                                                                                // 60
    "Not opened for read",                                                                                       // 61
    "Not opened for write",                                                                                      // 62
    "Not that kind of class",                                                                                    // 63
    "Invalid Block name",                                                                                        // 64
    "Missing Dxf field",                                                                                         // 65
    "Duplicate Dxf field",                                                                                       // 66
    "Invalid group code",                                                                                        // 67
    "Invalid res buf",                                                                                           // 68
    "Bad Dxf sequence",                                                                                          // 69
    "Invalid round trip R14 data",                                                                               // 70
    "Polyface Mesh vertex after face",                                                                           // 71
    "Invalid vertex index",                                                                                      // 72
    "Other objects busy",                                                                                        // 73
    "The invoked BlockTableRecord is not database-resident yet",                                                 // 74
    "Cannot nest Block definitions",                                                                             // 75
    ".dwg file recovered OK",                                                                                    // 76
    ".dwg file is not recoverable",                                                                              // 77
    ".dxf file partially read",                                                                                  // 78
    ".dxf file read aborted",                                                                                    // 79
    ".dxb file partially read",                                                                                  // 80
    "CRC does not match",                                                                                        // 81
    "Sentinel does not match",                                                                                   // 82
    "Object improperly read",                                                                                    // 83
    "No input filer",                                                                                            // 84
    "Drawing needs a full save",                                                                                 // 85
    ".dxb file read aborted",                                                                                    // 86
    "Dwk lock file found",                                                                                       // 87
    "Object was erased",                                                                                         // 88
    "Object was permanently erased",                                                                             // 89
    "Was open for read",                                                                                         // 90
    "Was open for write",                                                                                        // 91
    "Was open for undo",                                                                                         // 92
    "Was notifying",                                                                                             // 93
    "Was open for notify",                                                                                       // 94
    "On locked Layer",                                                                                           // 95
    "Must open thru owner",                                                                                      // 96
    "Subentities still open",                                                                                    // 97
    "At max readers",                                                                                            // 98
    "Is write protected",                                                                                        // 99
    "Is x ref object",                                                                                           // 100
    "An object in entitiesToMove is not an entity",                                                              // 101
    "Had multiple readers",                                                                                      // 102
    "Invalid BlockTableRecord name",                                                                             // 103
    "Duplicate record name",                                                                                     // 104
    "Block is not an external reference definition",                                                             // 105
    "Empty record name",                                                                                         // 106
    "Block depend on other XRefs",                                                                               // 107
    "Entity references itself",                                                                                  // 108
    "Missing Symbol Table",                                                                                      // 109
    "Missing Symbol Table record",                                                                               // 110
    "Was not open for write",                                                                                    // 111
    "Close was notifying",                                                                                       // 112
    "Close modify aborted",                                                                                      // 113
    "Close partial failure",                                                                                     // 114
    "Close fail object damaged",                                                                                 // 115
    "Object can't be erased",                                                                                    // 116
    "Cannot be resurrected",                                                                                     // 117
    "Insert after",                                                                                              // 118
    "Fixed all errors",                                                                                          // 119
    "Left errors unfixed",                                                                                       // 120
    "Unrecoverable errors",                                                                                      // 121
    "No Database",                                                                                               // 122
    "Xdata size exceeded",                                                                                       // 123
    "Cannot save Hatch roundtrip data due to format limitations (they are too large)",                           // 124
    "Hatch is gradient, but either solid fill flag not set or pattern type is not pre-defined",                  // 125
    "Invalid RegApp",                                                                                            // 126
    "Repeat entity",                                                                                             // 127
    "Record not in Table",                                                                                       // 128
    "Iterator done",                                                                                             // 129
    "Null iterator",                                                                                             // 130
    "Not in Block",                                                                                              // 131
    "Owner not in Database",                                                                                     // 132
    "Owner not open for read",                                                                                   // 133
    "Owner not open for write",                                                                                  // 134
    "Explode before transform",                                                                                  // 135
    "Cannot transform by non-ortho matrix",                                                                      // 136
    "Cannot transform by non-uniform scaling matrix",                                                            // 137
    "Object not in Database",                                                                                    // 138
    "Not current Database",                                                                                      // 139
    "Is an entity",                                                                                              // 140
    "Cannot change properties of active Viewport!",                                                              // 141
    "No active Viewport in Paper Space",                                                                         // 142
    "Command was in progress",                                                                                   // 143
    "General modeling failure",                                                                                  // 144
    "Out of range",                                                                                              // 145
    "Non coplanar geometry",                                                                                     // 146
    "Degenerate geometry",                                                                                       // 147
    "Invalid axis",                                                                                              // 148
    "Point not on entity",                                                                                       // 149
    "Singular point",                                                                                            // 150
    "Invalid offset",                                                                                            // 151
    "Non planar entity",                                                                                         // 152
    "Cannot explode entity",                                                                                     // 153
    "String too long",                                                                                           // 154
    "Invalid Symbol Table flag",                                                                                 // 155
    "Undefined line type",                                                                                       // 156
    "TextStyle is invalid",                                                                                      // 157
    "Too few line type elements",                                                                                // 158
    "Too many line type elements",                                                                               // 159
    "Excessive item count",                                                                                      // 160
    "Ignored LineType redefinition",                                                                             // 161
    "Bad UCS",                                                                                                   // 162
    "Bad paperspace view",                                                                                       // 163
    "Some input data left unread",                                                                               // 164
    "No internal space",                                                                                         // 165
    "Invalid DimensionStyle",                                                                                    // 166
    "Invalid Layer",                                                                                             // 167
    "MLineStyle is invalid",                                                                                     // 168
    ".dwg file needs recovery",                                                                                  // 169
    "Recovery failed",                                                                                           // 170
    "Delete entity",                                                                                             // 171
    "Invalid fix",                                                                                               // 172
    "Bad Layer name",                                                                                            // 173
    "Layer group code missing",                                                                                  // 174
    "Bad color",                                                                                                 // 175
    "Bad color index",                                                                                           // 176
    "Bad Linetype name",                                                                                         // 177
    "Bad Linetype scale",                                                                                        // 178
    "Bad visibility value",                                                                                      // 179
    "Proper class separator expected",                                                                           // 180
    "Bad line weight value",                                                                                     // 181
    "Pager error",                                                                                               // 182
    "Out of pager memory",                                                                                       // 183
    "Pager write error",                                                                                         // 184
    "Was not forwarding",                                                                                        // 185
    "Invalid id map",                                                                                            // 186
    "Invalid owner object",                                                                                      // 187
    "Owner not set",                                                                                             // 188
    "Wrong subentity type",                                                                                      // 189
    "Too many vertices",                                                                                         // 190
    "Too few vertices",                                                                                          // 191
    "No active transactions",                                                                                    // 192
    "Transaction is active",                                                                                     // 193
    "Not top transaction",                                                                                       // 194
    "Transaction open while command ended",                                                                      // 195
    "In process of committing",                                                                                  // 196
    "Not newly created object",                                                                                  // 197
    "Entity is excluded from long transaction",                                                                  // 198
    "No work set",                                                                                               // 199
    "Entity already in group",                                                                                   // 200
    "There is no entity with this Id in group",                                                                  // 201
    "Bad Dwg file",                                                                                              // 202
    "Invalid REFIID",                                                                                            // 203
    "Invalid normal",                                                                                            // 204
    "Invalid style",                                                                                             // 205
    "Cannot restore from Acis file",                                                                             // 206
    "Empty ACIS not allowed",                                                                                    // 207
    "NLS file not available",                                                                                    // 208
    "Not allowed for this proxy",                                                                                // 209
    "Not supported in API",                                                                                      // 210
    "Poly width lost",                                                                                           // 211
    "Null extents",                                                                                              // 212
    "Explode again",                                                                                             // 213
    "Bad .dwg file header",                                                                                      // 214
    "Lock violation",                                                                                            // 215
    "Lock conflict",                                                                                             // 216
    "Database objects open",                                                                                     // 217
    "Lock change in progress",                                                                                   // 218
    "Vetoed",                                                                                                    // 219
    "No document",                                                                                               // 220
    "Not from this document",                                                                                    // 221
    "LISP active",                                                                                               // 222
    "Target doc not quiescent",                                                                                  // 223
    "Document switch disabled",                                                                                  // 224
    "Invalid context of execution",                                                                              // 225
    "Create failed",                                                                                             // 226
    "Create invalid name",                                                                                       // 227
    "Setting active Layout failed",                                                                              // 228
    "Does not exist",                                                                                            // 229
    "Model Space Layout can't be deleted",                                                                       // 230
    "Last Paper Space Layout can't be deleted",                                                                  // 231
    "Unable to delete current",                                                                                  // 232
    "Unable to find to delete",                                                                                  // 233
    "Cannot rename non-existing",                                                                                // 234
    "Model Space Layout can't be renamed",                                                                       // 235
    "Invalid Layout name",                                                                                       // 236
    "Layout already exists",                                                                                     // 237
    "Cannot rename: the name is invalid",                                                                        // 238
    "Copy failed: object does not exist",                                                                        // 239
    "Cannot copy Model Space",                                                                                   // 240
    "Copy failed",                                                                                               // 241
    "Copy failed: invalid name",                                                                                 // 242
    "Copy failed: such name already exists",                                                                     // 243
    "Profile does not exist",                                                                                    // 244
    "Invalid profile name",                                                                                      // 245
    "Profile is in use",                                                                                         // 246
    "Registry access error",                                                                                     // 247
    "Registry create error",                                                                                     // 248
    "Bad Dxf file",                                                                                              // 249
    "Unknown Dxf file format",                                                                                   // 250
    "Missing Dxf section",                                                                                       // 251
    "Invalid Dxf section name",                                                                                  // 252
    "Not Dxf header group code",                                                                                 // 253
    "Undefined Dxf group code",                                                                                  // 254
    "Not initialized yet",                                                                                       // 255
    "Invalid dxf2d point",                                                                                       // 256
    "Invalid dxf3d point",                                                                                       // 257
    "Badly nested app data",                                                                                     // 258
    "Incomplete Block definition",                                                                               // 259
    "Incomplete complex object",                                                                                 // 260
    "Block definition in entity section",                                                                        // 261
    "No Block begin",                                                                                            // 262
    "Duplicate Layer name",                                                                                      // 263
    "Bad plot style name",                                                                                       // 264
    "Duplicate Block name",                                                                                      // 265
    "Bad plot style type",                                                                                       // 266
    "Bad plot style name handle",                                                                                // 267
    "Undefined Shape name",                                                                                      // 268
    "Duplicate Block definition",                                                                                // 269
    "Missing Block name",                                                                                        // 270
    "Binary data size exceeded",                                                                                 // 271
    "Object is referenced",                                                                                      // 272
    "Invalid thumbnail bitmap",                                                                                  // 273
    "eGuidNoAddress",                                                                                            // 274
    "Must be0to2",                                                                                               // 275
    "Must be0to3",                                                                                               // 276
    "Must be0to4",                                                                                               // 277
    "Must be0to5",                                                                                               // 278
    "Must be0to8",                                                                                               // 279
    "Must be1to8",                                                                                               // 280
    "Must be1to15",                                                                                              // 281
    "Must be positive",                                                                                          // 282
    "Must be non negative",                                                                                      // 283
    "Must be non zero",                                                                                          // 284
    "Must be1to6",                                                                                               // 285
    "No plot style translation table",                                                                           // 286
    "PlotStyle is in color dependent mode",                                                                      // 287
    "Max layouts",                                                                                               // 288
    "No class id",                                                                                               // 289
    "Undo operation is not available",                                                                           // 290
    "No undo group begin",                                                                                       // 291
    "Hatch is too dense - ignoring",                                                                             // 292
    "File open cancelled",                                                                                       // 293
    "Not handled",                                                                                               // 294
    "Library integrity is broken",                                                                               // 295
    "Already active",                                                                                            // 296
    "Already inactive",                                                                                          // 297
    "Codepage not found",                                                                                        // 298
    "Incorrect init file version",                                                                               // 299
    "Internal error in Freetype font library",                                                                   // 300
    "No UCS present in object",                                                                                  // 301
    "Object has wrong type",                                                                                     // 302
    "Protocol extension object is bad",                                                                          // 303
    "Bad name for Hatch pattern",                                                                                // 304
    "Object is not transaction resident",                                                                        // 305
    "Dwg file is encrypted",                                                                                     // 306
    "The password is incorrect",                                                                                 // 307
    "HostApp cannot decrypt data",                                                                               // 308
    "An arithmetic overflow",                                                                                    // 309
    "Paging skips the object",                                                                                   // 310
    "Paging is stoped",                                                                                          // 311
    "Invalid ResBuf with DimensionStyle data",                                                                   // 312
    "Extended error",                                                                                            // 313
    "The grip operation has failed",                                                                             // 314
    "NoRedrawGrip",                                                                                              // 315
    "GripHotToWarm",                                                                                             // 316
    "GetNewGripPoints",                                                                                          // 317
    "Unsupported early .dwg file version",                                                                       // 318
    "Cannot change column type",                                                                                 // 319
    "Custom size not possible",                                                                                  // 320
    "Data link adapter not found",                                                                               // 321
    "Data link bad connection string",                                                                           // 322
    "Data link connection failed",                                                                               // 323
    "Data link invalid adapter id",                                                                              // 324
    "Data link not found",                                                                                       // 325
    "Data link not updated yet",                                                                                 // 326
    "Data link other error",                                                                                     // 327
    "Data link source is write protected",                                                                       // 328
    "Data link source not found",                                                                                // 329
    "Device not found",                                                                                          // 330
    "CRC does not match",                                                                                        // 331
    ".dwg file share demand load",                                                                               // 332
    ".dwg file share read access",                                                                               // 333
    ".dwg file share write access",                                                                              // 334
    "Missing section",                                                                                           // 335
    "File sharing violation",                                                                                    // 336
    "Finite state machine error",                                                                                // 337
    "Graphics not generated",                                                                                    // 338
    "Handle exists",                                                                                             // 339
    "Ignored Linetype redefinition",                                                                             // 340
    "Incompatible plot settings",                                                                                // 341
    "Bad path",                                                                                                  // 342
    "Base",                                                                                                      // 343
    "CreateInternetSessionFailed",                                                                               // 344
    "DirectoryFull              ",                                                                               // 345
    "DiskFull                   ",                                                                               // 346
    "FileAccessDenied           ",                                                                               // 347
    "FileGenericError           ",                                                                               // 348
    "FileNotFound               ",                                                                               // 349
    "FileOpenFailed             ",                                                                               // 350
    "GenericException           ",                                                                               // 351
    "HardwareError              ",                                                                               // 352
    "HttpAccessDenied           ",                                                                               // 353
    "HttpBadGateway             ",                                                                               // 354
    "HttpBadMethod              ",                                                                               // 355
    "HttpBadRequest             ",                                                                               // 356
    "HttpConflict               ",                                                                               // 357
    "HttpGatewayTimeout         ",                                                                               // 358
    "HttpLengthRequired         ",                                                                               // 359
    "HttpNoAcceptableResponse   ",                                                                               // 360
    "HttpNotSupported           ",                                                                               // 361
    "HttpObjectNotFound         ",                                                                               // 362
    "HttpOpenRequestFailed      ",                                                                               // 363
    "HttpPaymentRequired        ",                                                                               // 364
    "HttpPreconditionFailure    ",                                                                               // 365
    "HttpProxyAuthorizationRequired ",                                                                           // 366
    "HttpRequestForbidden           ",                                                                           // 367
    "HttpRequestTooLarge            ",                                                                           // 368
    "HttpResourceGone               ",                                                                           // 369
    "HttpServerError                ",                                                                           // 370
    "HttpServiceUnavailable         ",                                                                           // 371
    "HttpTimedOut                   ",                                                                           // 372
    "HttpUnsupportedMedia           ",                                                                           // 373
    "HttpUriTooLong                 ",                                                                           // 374
    "HttpVersionNotSupported        ",                                                                           // 375
    "InCache                        ",                                                                           // 376
    "InternetError                  ",                                                                           // 377
    "InternetSessionConnectFailed   ",                                                                           // 378
    "InternetSessionOpenFailed      ",                                                                           // 379
    "InvalidAccessType              ",                                                                           // 380
    "InvalidFileHandle              ",                                                                           // 381
    "NoInternetSupport              ",                                                                           // 382
    "NotAnUrl                       ",                                                                           // 383
    "NotImplemented                 ",                                                                           // 384
    "NoWinInternet                  ",                                                                           // 385
    "OK                             ",                                                                           // 386
    "OldWinInternet                 ",                                                                           // 387
    "ProtocolNotSupported           ",                                                                           // 388
    "SharingViolation               ",                                                                           // 389
    "TooManyOpenFiles               ",                                                                           // 390
    "UnknownError                   ",                                                                           // 391
    "UserCancelledTransfer          ",                                                                           // 392
    "Valid URL",                                                                                                 // 393
    "Invalid engine state",                                                                                      // 394
    "Invalid face vertex index",                                                                                 // 395
    "Invalid file extension",                                                                                    // 396
    "Invalid mesh vertex index",                                                                                 // 397
    "Invalid object id",                                                                                         // 398
    "Invalid plot area",                                                                                         // 399
    "Invalid plot info",                                                                                         // 400
    "Invalid view",                                                                                              // 401
    "Invalid window area",                                                                                       // 402
    "Invalid Xref object id",                                                                                    // 403
    "Layout not current",                                                                                        // 404
    "Make me proxy and resurrect",                                                                               // 405
    "Must plot to file",                                                                                         // 406
    "Cannot plot to file",                                                                                       // 407
    "No current config",                                                                                         // 408
    "No error handler",                                                                                          // 409
    "No label Block",                                                                                            // 410
    "No Layout",                                                                                                 // 411
    "No matching media",                                                                                         // 412
    "None plot device",                                                                                          // 413
    "No thumbnail bitmap",                                                                                       // 414
    "Not multi page capable",                                                                                    // 415
    "No view association",                                                                                       // 416
    "Null ptr",                                                                                                  // 417
    "Number of copies not supported",                                                                            // 418
    "Obsolete file format",                                                                                      // 419
    "Page cancelled",                                                                                            // 420
    "Plot already started",                                                                                      // 421
    "Plot cancelled",                                                                                            // 422
    "Repeated .dwg file read",                                                                                   // 423
    "Rows must match columns",                                                                                   // 424
    "Error cipher not supported",                                                                                // 425
    "Error computing signature",                                                                                 // 426
    "Error decrypting data",                                                                                     // 427
    "Error encrypting data",                                                                                     // 428
    "Error generating timestamp",                                                                                // 429
    "Error reading file",                                                                                        // 430
    "Error writing file",                                                                                        // 431
    "Error writing signature",                                                                                   // 432
    "Initialization failure",                                                                                    // 433
    "Invalid digital id",                                                                                        // 434
    "Load failed",                                                                                               // 435
    "Sub selection set empty",                                                                                   // 436
    "Unable to get label Block",                                                                                 // 437
    "Unable to get view association",                                                                            // 438
    "Unable to remove association",                                                                              // 439
    "Unable to set label Block",                                                                                 // 440
    "Unable to set view association",                                                                            // 441
    "Unable to sync Model view",                                                                                 // 442
    "Unsupported file format",                                                                                   // 443
    "User break",                                                                                                // 444
    "Was not erased",                                                                                            // 445
    "Wrong cell type",                                                                                           // 446
    "Tx application error",                                                                                      // 447
    "Hidden Layer not allowed",                                                                                  // 448
    "Invalid license",                                                                                           // 449
    "Invalid database type",                                                                                     // 450
    "Invalid category",                                                                                          // 451
    "The cryptography service provider \"%ls\" used to protect this drawing is not installed on this computer",  // 452
    "The number of curves does not match with the number of parameter-space curves",                             // 453
    "Trimming loop is undefined",                                                                                // 454
    "Edges are not ordered",                                                                                     // 455
    "Bad loop in apex",                                                                                          // 456
    "Trimming loop must be closed",                                                                              // 457
    "Trimming loop is not placed on the face",                                                                   // 458
    "Self-intersecting trimming loop",                                                                           // 459
    "Intervals of 3d curves differ from their parameter-space curves intervals",                                 // 460
    "Set of elements is empty",                                                                                  // 461
    "Infinite / unbounded object",                                                                               // 462
    "Uncompressed object size is too large to be saved to specified .dwg version",                               // 463
    "Syntax error",                                                                                              // 464
    "Disabled for this platform or configuration",                                                               // 465
    "Can not set environment variable",                                                                          // 466
    "Invalid surface",                                                                                           // 467
    "Invalid orientation",                                                                                       // 468
    "Loops intersect",                                                                                           // 469
    "Invalid edge",                                                                                              // 470
    "Null edge curve",                                                                                           // 471
    "Null face surface",                                                                                         // 472
    "Start or end point of edge not set",                                                                        // 473
    "Interval is too short",                                                                                     // 474
    "Length of curve is too short",                                                                              // 475
    "Curve ends missed",                                                                                         // 476
    "Point not on curve",                                                                                        // 477
    "Invalid properties of the object",                                                                          // 478
    "Invalid curve",                                                                                             // 479
    "Discontinuous curve",                                                                                       // 480
    "The parameter does not have a value",                                                                       // 481
    "Brep File missed",                                                                                          // 482
    "Brep missed",                                                                                               // 483
    "Brep Complex missed",                                                                                       // 484
    "Brep Shell missed",                                                                                         // 485
    "Brep Face missed",                                                                                          // 486
    "Brep Loop missed",                                                                                          // 487
    "Brep Edge missed",                                                                                          // 488
    "Brep Vertex missed",                                                                                        // 489
    "Brep empty Loop",                                                                                           // 490
    "Cell not found",                                                                                            // 491
    "Invalid element state",                                                                                     // 492
    "No intersections",                                                                                          // 493
    "Invalid parameter passed to memcpy_s",                                                                      // 494
    "Invalid parameter passed to memmove_s",                                                                     // 495
    "Dai internal error",                                                                                        // 496
    "Incorrect schema",                                                                                          // 497
    "Unsupported schema",                                                                                        // 498
    "Empty repository",                                                                                          // 499
    "Failed to evaluate",                                                                                        // 500
    "Failed to evaluate dependents",                                                                             // 501
    "Invalid expression",                                                                                        // 502
    "Cyclic dependency",                                                                                         // 503
};

struct NameTable {
  OdResultNamePair pairs[kResultCount];
  NameTable() {
    for (int i = 0; i < kResultCount; ++i) {
      pairs[i].code = static_cast<OdResult>(i);
      pairs[i].name = kResultNames[i];
    }
  }
};

}  // namespace

const char* odResultName(OdResult res) {
  const int i = static_cast<int>(res);
  return (i >= 0 && i < kResultCount) ? kResultNames[i] : nullptr;
}

const char* odResultMessage(OdResult res) {
  const int i = static_cast<int>(res);
  return (i >= 0 && i < kResultCount) ? kResultMessages[i] : nullptr;
}

const OdResultNamePair* odResultNameTable() {
  static const NameTable table;
  return table.pairs;
}
