#pragma once
// The application font: Chinese captions need a font that holds the
// characters itself, not one that leans on fallbacks the platform may lack
// (the offscreen platform has none).

// Makes Noto Sans CJK SC the application font when it is installed, keeping
// the platform's size. False when it is not installed.
bool UseChineseFont();
