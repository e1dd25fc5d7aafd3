#pragma once
// The widgets the hub is given from the screens beside it: the registration panel's
// operator list is the social screens' RadioButtonGroup.

// Installs the hub's operator list maker; run before the hub is built.
void installHubWidgets();
