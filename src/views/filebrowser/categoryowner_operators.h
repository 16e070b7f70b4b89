// categoryowner_operators.h: the browser categories of the classes of the extensions' own class
// namespaces, which run no statement but list the namespace's classes: the operators of the
// code-generation extension's audio and video patchers ("browsejoxaop_dsp", "browsejoxaop_plq"), in
// the categories of the operator dictionary bound to the namespace's name, and the export product's
// objects ("browsenolt"), in the categories of the reference dictionary bound to "##nolt_refdict##".
// Main thread only.
#pragma once

// The three classes and their creators; once.
void internal_categoryowner_initclass();
