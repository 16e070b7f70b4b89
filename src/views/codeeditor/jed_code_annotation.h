// jed_code_annotation.h: the code editor with its error and warning marks: each mark a round "!" in the
// gutter of its line and a message strip to the right of the code, both following the editor's scrolling
// and font, both hidden while the line is out of view; a click on the "!" folds the strip away and back.
#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

#include "views/codeeditor/jed_code_editor_component.h"
#include "vorl/dictionary.h"

namespace vorl::views {

class JedCodeAnnotationComponent;

// Messages and descriptions longer than this many bytes are cut (at a character's start).
inline constexpr int kLongestAnnotationText = 4096;

class JedCodeAnnotationButtonComponent : public juce::Component {
public:
    JedCodeAnnotationButtonComponent(JedCodeEditorComponent &editor, juce::Component &strip)
        : editor(editor), strip(strip)
    {}
    bool isExpanded() const { return expanded; }
    void paint(juce::Graphics &g) override;
    void mouseUp(const juce::MouseEvent &) override;

private:
    JedCodeEditorComponent &editor;
    juce::Component &strip;
    bool expanded = true;
};

class JedCodeAnnotation;

class JedCodeAnnotationLineComponent : public juce::Component {
public:
    explicit JedCodeAnnotationLineComponent(JedCodeAnnotation &annotation);
    void paint(juce::Graphics &g) override;

private:
    JedCodeAnnotation &annotation;
};

class JedCodeAnnotation : public JedCodeEditorComponent::JedListener {
public:
    enum AnnotationType { error = 0, warning = 1 };

    JedCodeAnnotation(JedCodeAnnotationComponent &owner, AnnotationType type, const juce::String &message, int line,
                      int column);
    ~JedCodeAnnotation() override;

    void codeEditorFirstLineChanged() override { updateComponents(); }
    void codeEditorFontChanged() override { updateComponents(); }
    // Shows marker and strip beside the line when it is in view, else hides them.
    void updateComponents();
    void setDescription(const juce::String &text);

    AnnotationType getType() const { return type; }
    const juce::String &getMessage() const { return message; }
    const juce::String &getDescription() const { return description; }
    bool hasDescription() const { return described; }
    int getLine() const { return line; }
    int getColumn() const { return column; }
    JedCodeAnnotationButtonComponent &getMarker() { return *marker; }
    JedCodeAnnotationLineComponent &getStrip() { return *strip; }
    JedCodeAnnotationComponent &getOwner() { return owner; }

private:
    JedCodeAnnotationComponent &owner;
    std::unique_ptr<JedCodeAnnotationLineComponent> strip;
    std::unique_ptr<JedCodeAnnotationButtonComponent> marker;
    AnnotationType type;
    juce::String message;
    juce::String description;
    bool described = false;
    int line;
    int column;
};

class JedCodeAnnotationComponent : public juce::Component, public JedCodeEditorComponent::JedListener {
public:
    JedCodeAnnotationComponent(juce::CodeDocument &document, juce::CodeTokeniser *tokeniser);
    ~JedCodeAnnotationComponent() override;

    JedCodeEditorComponent &getEditor() { return *editor; }
    JedCodeAnnotation *addAnnotation(JedCodeAnnotation::AnnotationType type, const juce::String &message, int line,
                                     int column);
    void clearAnnotations() { annotations.clear(); }
    const juce::OwnedArray<JedCodeAnnotation> &getAnnotations() const { return annotations; }

    void resized() override;
    void codeEditorFontChanged() override;

private:
    std::unique_ptr<JedCodeEditorComponent> editor;
    juce::OwnedArray<JedCodeAnnotation> annotations;
};

// Adds the mark an error record describes ("type", "line", "col", "msg", "description"): "type"
// "warning" makes a warning, anything else an error.
JedCodeAnnotation *annotation_component_add_annotation_to_editor(JedCodeAnnotationComponent &component,
                                                                 _dictionary *record);

}  // namespace vorl::views
