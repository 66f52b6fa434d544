"""The pages' markup: the Jinja2 environment of the templates (autoescaping on), its filters for
prose (`code` marks and links to the reference), and the highlighted source listing."""

import re
from pathlib import Path

import jinja2
from markupsafe import Markup, escape
from pygments import highlight
from pygments.formatters import HtmlFormatter
from pygments.lexers import CppLexer

from .blocks import text_blocks
from .calls import FUNCTION_NAME, reference_url
from .translations import translations

TEMPLATES = Path(__file__).parent / "templates"


def page_environment(language):
    environment = jinja2.Environment(
        loader=jinja2.FileSystemLoader(TEMPLATES),
        autoescape=jinja2.select_autoescape(["html"]), extensions=["jinja2.ext.i18n"],
        undefined=jinja2.StrictUndefined, trim_blocks=True, lstrip_blocks=True)
    environment.policies["ext.i18n.trimmed"] = True
    environment.install_gettext_translations(translations(language), newstyle=True)
    environment.filters.update(prose=prose, reference=reference_url, breakable=breakable,
                               blocks=text_blocks, text=lambda texts: texts.get(language, ""))
    environment.globals["pygments_css"] = Markup(
        HtmlFormatter(style="default").get_style_defs(".source"))
    return environment


def link_functions(escaped):
    """Links every OpenGL, GLU and GLUT function name in escaped text."""
    return FUNCTION_NAME.sub(
        lambda m: '<a class="ref" href="{}"><code>{}</code></a>'.format(
            escape(reference_url(m.group(0))), m.group(0)), str(escaped))


def prose(text):
    """A comment's or the catalogue's text as markup: escaped, `code` marked, function names
    linked."""
    marked = re.sub(r"`([^`]+)`", r"<code>\1</code>", str(escape(text)))
    return Markup(link_functions(marked))


def breakable(name):
    """A program's name that may break after its underscores on a narrow screen."""
    return Markup('<span class="program">{}</span>'.format(
        str(escape(name)).replace("_", "_<wbr>")))


def source_html(text):
    """The source, highlighted, each line an element with the id "L-N" that its number links
    to, and the OpenGL, GLU and GLUT names linked to the reference."""
    formatter = HtmlFormatter(linenos="inline", linespans="L", anchorlinenos=True,
                              cssclass="source")
    highlighted = highlight(text, CppLexer(), formatter)
    return Markup(re.sub(
        r'<span class="(n|nf|nb)">((?:glut|glu|glX|gl)[A-Z][A-Za-z0-9_]*)</span>',
        lambda m: '<a class="ref" href="{}"><span class="{}">{}</span></a>'.format(
            escape(reference_url(m.group(2))), m.group(1), m.group(2)),
        highlighted))
