"""The Calc add-in of the VexloBarcode extension: VEXLOFONTTEXT,
VEXLOHUMANREADABLE and VEXLOREFUSAL in every spreadsheet, with no macro in
the document. Each function runs the function of that name in the
extension's Basic library, which holds the VexloBarcode module, so that
the module stays the one encoder outside the library; a refused item
raises, which Calc shows as #VALUE!."""
import unohelper
from com.sun.star.lang import XServiceInfo, XServiceName
from com.sun.star.uno import RuntimeException
from org.vexlofontencoder import XVexloBarcode

SERVICE = "org.vexlofontencoder.VexloBarcode"
IMPLEMENTATION = "org.vexlofontencoder.VexloBarcode.Python"
SERVICES = (SERVICE, "com.sun.star.sheet.AddIn")
SCRIPT = "vnd.sun.star.script:VexloBarcode.VexloBarcode.{}?language=Basic&location=application"


class VexloBarcode(unohelper.Base, XVexloBarcode, XServiceName, XServiceInfo):
    def __init__(self, context):
        self.context = context
        self.scripts = {}

    def run(self, function, data, symbology, tilde):
        """The Basic function's result. Calc gives an add-in an empty cell as
        the number 0: as data, that is an empty cell, which gives empty
        texts; as symbology, the default. A left-out argument (void) reaches
        the function as an empty one, which it takes as its default."""
        if isinstance(data, float) and data == 0:
            data = None
        if isinstance(symbology, float) and symbology == 0:
            symbology = None
        if function not in self.scripts:
            factory = self.context.ServiceManager.createInstanceWithContext(
                "com.sun.star.script.provider.MasterScriptProviderFactory", self.context)
            self.scripts[function] = factory.createScriptProvider("").getScript(SCRIPT.format(function))
        result, _, _ = self.scripts[function].invoke((data, symbology, tilde), (), ())
        return result

    def text_unless_refused(self, function, data, symbology, tilde):
        refusal = self.run("VexloRefusal", data, symbology, tilde)
        if refusal:
            raise RuntimeException(refusal, self)
        return self.run(function, data, symbology, tilde)

    def vexloFontText(self, data, symbology, tilde):
        return self.text_unless_refused("VexloFontText", data, symbology, tilde)

    def vexloHumanReadable(self, data, symbology, tilde):
        return self.text_unless_refused("VexloHumanReadable", data, symbology, tilde)

    def vexloRefusal(self, data, symbology, tilde):
        return self.run("VexloRefusal", data, symbology, tilde)

    def getServiceName(self):
        return SERVICE

    def getImplementationName(self):
        return IMPLEMENTATION

    def supportsService(self, name):
        return name in SERVICES

    def getSupportedServiceNames(self):
        return SERVICES


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(VexloBarcode, IMPLEMENTATION, SERVICES)
