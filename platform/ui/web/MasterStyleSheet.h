#pragma once

namespace sf {

// The look every page starts from, before its own style sheets.
inline constexpr const char* kMasterStyleSheet = R"CSS(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, article, section, nav, aside, main,
figure, figcaption, hgroup, details, summary { display: block; }
html { background-color: #ffffff; color: #000000; }
head, script, style, title, link, meta, base, noscript, template, iframe, object, embed, [hidden] { display: none; }
body { margin: 8px; font-family: sans-serif; font-size: 16px; line-height: 1.3; }
li { display: list-item; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 0.83em 0; font-weight: bold; }
h4 { margin: 1.12em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: 0.75em; margin: 1.67em 0; font-weight: bold; }
p, blockquote, ul, ol, dl, figure { margin: 1em 0; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
ul, ol, menu, dir { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
dd { margin-left: 40px; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
a:link, a { color: #0645ad; text-decoration: underline; cursor: pointer; }
pre, code, tt, kbd, samp { font-family: monospace; }
pre { white-space: pre; margin: 1em 0; }
hr { border-top: 1px solid #a0a0a0; margin: 0.5em 0; }
img { display: inline-block; }
center { text-align: center; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
caption { display: table-caption; text-align: center; }
)CSS";

} // namespace sf
