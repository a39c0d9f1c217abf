// The repeater model: configuration document, link and pages.
