// The program entry of the converter and the process-wide values it sets up.
#pragma once

#include <string>
#include <vector>

#include "converter/ConverterSettings.h"

class Converter;

// Directory of the program file with its trailing separator.
// Full path of the program file.

// Values the hand-over sets for the drawing code of the engine.
// Block names the entity drawing code ignores.

// The run: argument 0 is the program path. Returns the exit status.
int wmain(int argc, const OdString* argv);

// Hands every setting to the conversion engine in its fixed order.
void HandOverSettings(Converter& converter, CONVERTER_SETTINGS& settings, const OdString& logFileName);

// Name of the converter log: the log option's name, else the output, else the
// input, with its extension replaced by ".log"; never the input or output itself.
OdString ConverterLogFileName(const CONVERTER_SETTINGS& settings);

// Exit status of a run whose conversion failed: the engine's code, or 1 where
// that code would read as success.
int FailureExitStatus(int engineCode);

struct DrawingExtents {
  double minX, minY, minZ, maxX, maxY, maxZ;
};
bool RecalculateExtents(DrawingExtents& extents, double b1MinX, double b1MinY, double b1MinZ, double b1MaxX,
                        double b1MaxY, double b1MaxZ, double b2MinX, double b2MinY, double b2MinZ, double b2MaxX,
                        double b2MaxY, double b2MaxZ);
void SetIgnoredBlockNames(OdString names);

// The converter's SDK assertion callback (prints only in debug mode).
void AssertionHandler(const char* expression, const char* fileName, int lineNumber);

// SDK start and stop.
class OdRxSystemServices;
void odSdkInitialize(OdRxSystemServices* services);
void odSdkUninitialize();
void odGsInitModule();
void odGsUninitModule();
